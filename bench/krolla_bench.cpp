// The old enemies chasing the player through the house: the test bot walks a round of the house
// (hall, second and third floors, the back rooms, the cellar) with the old woman, and then both of
// them, on his heels, headless at 60 frames per second on one core. Reports the whole frame, its
// physics step and its navigation update, and each brain's share (its physics step with its door
// and ground rays).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/animation/animation.hpp"
#include "platform/scene/system.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "player/fpscontrollernew.hpp"
#include "settings/keys.hpp"
#include "tests/support/player_bot.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Stopwatches around the physics step and the agents' move: each facility runs its hooks in frame
// order, so a watch started in the place before one and read in the place after times just it.
struct Stopwatches {
    Clock::time_point started;
    double physics = 0, navigation = 0;
} watches;

void lap(double& into) {
    into += std::chrono::duration<double>(Clock::now() - watches.started).count();
}
struct BeforePhysics : platform::System {
    void fixedStep(platform::World&, float) override { watches.started = Clock::now(); }
};
struct AfterPhysics : platform::System {
    void fixedStep(platform::World&, float) override { lap(watches.physics); }
};
struct BeforeAgents : platform::System {
    void beforeUpdate(platform::World&, float) override { watches.started = Clock::now(); }
};
struct AfterAgents : platform::System {
    void beforeUpdate(platform::World&, float) override { lap(watches.navigation); }
};
template <class S>
void place(platform::FrameOrder at) {
    platform::registerSystem(at, [](platform::World&) { return std::make_unique<S>(); });
}
[[maybe_unused]] const bool registered = [] {
    place<BeforePhysics>(platform::FrameOrder::Interface);
    place<AfterPhysics>(platform::FrameOrder::Navigation);
    place<BeforeAgents>(platform::FrameOrder::Physics);
    place<AfterAgents>(platform::FrameOrder::Animation);
    return true;
}();

// Runs a brain's physics step in its place and times it. The enemy sees the player all along and
// may neither take nor shoot him, so the chase lasts the whole round.
struct TimedBrain : platform::Behaviour {
    fivedays::OldEnemyAI* brain = nullptr;
    double seconds = 0;
    int chasingSteps = 0;
    void fixedUpdate() override {
        brain->seePlayer = true;
        brain->playerHidingNotTouch = true;
        const auto start = Clock::now();
        brain->fixedUpdate();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        chasingSteps += brain->krollaIsFollow;
    }
};

// Sends the named enemy after the player from `from`, its brain stepped and timed by a TimedBrain.
TimedBrain* chaser(platform::World& world, const char* name, const platform::Vec3& from) {
    platform::GameObject* enemy = world.find(name);
    if (!enemy) return nullptr;
    enemy->transform().setPosition(from);
    auto& brain = enemy->require<fivedays::OldEnemyAI>();
    brain.setEnabled(false);
    auto& timed = enemy->addComponent<TimedBrain>();
    timed.brain = &brain;
    return &timed;
}

void chaseRound(benchmark::State& state, bool bothEnemies) {
    for (auto _ : state) {
        platform::MemorySettings store;
        store.setInt(fivedays::keys::introOnOff, 1);
        platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 5});
        world.loadSceneNow("Scene");
        for (int i = 0; i < 60 * 18; ++i) world.frame(bots::PlayerBot::kFrame);
        bots::PlayerBot bot(world);
        if (!world.find("KrollaParent") || !world.find("GranpaParent") || !bot.controller().enabled()) {
            state.SkipWithError("the first day should have sent them out and handed the controls over");
            return;
        }
        // The house doors stand open, so the round is the same whoever reaches a door first.
        for (platform::GameObject* door : world.findAllWithTag("innerdoorclosed"))
            if (auto* clips = door->getComponent<platform::anim::Animation>()) clips->play("HouseDoorOpen");
        // They start in the hall a few steps behind him (in her run alone the old man is off the board).
        bot.player().transform().setPosition({0, 0.1f, -12});
        std::vector<TimedBrain*> chasers{chaser(world, "KrollaParent", {0, 0, -3})};
        if (bothEnemies) {
            chasers.push_back(chaser(world, "GranpaParent", {2, 0, 0}));
        } else {
            world.find("GranpaParent")->setActive(false);
        }
        bot.seconds(1);

        const char* round[] = {"krollaNav2", "krollaNav9", "krollaNav12", "krollaNav4", "krollaNav6", "krollaNav1"};
        const double playSeconds = 60;
        watches = {};
        for (TimedBrain* t : chasers) t->seconds = 0, t->chasingSteps = 0;
        const std::uint64_t firstFrame = world.time().frameCount();
        const auto start = Clock::now();
        int arrivals = 0;
        for (size_t i = 0; world.time().frameCount() - firstFrame < playSeconds * 60; ++i)
            arrivals += bot.walkTo(round[i % std::size(round)], 3.0f,
                                   static_cast<float>(playSeconds - (world.time().frameCount() - firstFrame) / 60.0));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double frames = static_cast<double>(world.time().frameCount() - firstFrame);
        state.counters["frame_us"] = 1e6 * wall / frames;
        state.counters["physics_us"] = 1e6 * watches.physics / frames;
        state.counters["navigation_us"] = 1e6 * watches.navigation / frames;
        state.counters["places_reached"] = arrivals;
        const char* names[] = {"krolla", "granpa"};
        for (size_t e = 0; e < chasers.size(); ++e) {
            const std::string name = names[e];
            state.counters[name + "_us"] = 1e6 * chasers[e]->seconds / frames;
            state.counters[name + "_share_pct"] = 100 * chasers[e]->seconds / wall;
            // 50 physics steps a second.
            state.counters[name + "_chasing_pct"] = 100.0 * chasers[e]->chasingSteps / (frames * 50.0 / 60.0);
            if (chasers[e]->chasingSteps == 0) state.SkipWithError("an enemy never chased him");
        }
        if (arrivals == 0) state.SkipWithError("the bot reached no place: the frames describe a player standing still");
    }
}

void BM_OldWomanChasesThePlayerThroughTheHouse(benchmark::State& state) {
    chaseRound(state, false);
}
BENCHMARK(BM_OldWomanChasesThePlayerThroughTheHouse)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BothOldEnemiesChaseThePlayerThroughTheHouse(benchmark::State& state) {
    chaseRound(state, true);
}
BENCHMARK(BM_BothOldEnemiesChaseThePlayerThroughTheHouse)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
