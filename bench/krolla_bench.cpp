// The old woman chasing the player through the house: the test bot walks a round of the house
// (hall, second and third floors, the back rooms, the cellar) with her on his heels, headless at
// 60 frames per second on one core. Reports the whole frame, its physics step and its navigation
// update, and her brain's share (her physics step with its door and ground rays).
#include <benchmark/benchmark.h>

#include <chrono>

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

// Runs her physics step in its place and times it. She sees the player all along and may not take
// him, so the chase lasts the whole round.
struct TimedKrolla : platform::Behaviour {
    fivedays::EnemyAIKrolla* brain = nullptr;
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

void BM_OldWomanChasesThePlayerThroughTheHouse(benchmark::State& state) {
    for (auto _ : state) {
        platform::MemorySettings store;
        store.setInt(fivedays::keys::introOnOff, 1);
        platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 5});
        world.loadSceneNow("Scene");
        for (int i = 0; i < 60 * 18; ++i) world.frame(bots::PlayerBot::kFrame);
        bots::PlayerBot bot(world);
        platform::GameObject* krolla = world.find("KrollaParent");
        if (!krolla || !bot.controller().enabled()) {
            state.SkipWithError("the first day should have sent her out and handed the controls over");
            return;
        }
        // The house doors stand open, so the round is the same whoever reaches a door first.
        for (platform::GameObject* door : world.findAllWithTag("innerdoorclosed"))
            if (auto* clips = door->getComponent<platform::anim::Animation>()) clips->play("HouseDoorOpen");
        // She starts in the hall a few steps behind him.
        bot.player().transform().setPosition({0, 0.1f, -12});
        krolla->transform().setPosition({0, 0, -3});
        auto& brain = krolla->require<fivedays::EnemyAIKrolla>();
        brain.setEnabled(false);
        auto& timed = krolla->addComponent<TimedKrolla>();
        timed.brain = &brain;
        bot.seconds(1);

        const char* round[] = {"krollaNav2", "krollaNav9", "krollaNav12", "krollaNav4", "krollaNav6", "krollaNav1"};
        const double playSeconds = 60;
        watches = {};
        timed.seconds = 0;
        timed.chasingSteps = 0;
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
        state.counters["krolla_us"] = 1e6 * timed.seconds / frames;
        state.counters["krolla_share_pct"] = 100 * timed.seconds / wall;
        state.counters["places_reached"] = arrivals;
        state.counters["chasing_pct"] = 100.0 * timed.chasingSteps / (frames * 50.0 / 60.0);  // 50 steps a second
        if (arrivals == 0) state.SkipWithError("the bot reached no place: the frames describe a player standing still");
        if (timed.chasingSteps == 0) state.SkipWithError("she never chased him");
    }
}
BENCHMARK(BM_OldWomanChasesThePlayerThroughTheHouse)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
