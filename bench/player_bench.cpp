// A minute of play in the game scene: the test bot walks the player round the house with the
// stick and the look pad (bed, front door, up to the third floor and back), headless at 60 frames per
// second. Reports the frames per second the machine reaches and the share of each frame spent in
// the player's physics step (the controller's step with its mover sweeps and rays).
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/animation/animation.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "player/fpscontrollernew.hpp"
#include "settings/keys.hpp"
#include "tests/support/player_bot.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the controller's physics step in its place and times it.
struct TimedPlayerStep : platform::Behaviour {
    fivedays::FPSControllerNEW* controller = nullptr;
    double seconds = 0;
    void fixedUpdate() override {
        const auto start = Clock::now();
        controller->fixedUpdate();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void openHouseDoors(platform::World& world) {
    for (const char* leaf :
         {"Level/House/Cellar/Doors/cellardoor1/CellarDoor", "Level/House/Cellar/Doors/cellardoor2/Door",
          "Level/House/Floor1/Doors/door1/Door", "Level/House/Floor1/Doors/door2/Door",
          "Level/House/Floor1/Doors/door3/Door", "Level/House/Floor1/Doors/door4/Door",
          "Level/House/Floor1/Doors/door5/Door", "Level/House/Floor2/Doors/door6/Door",
          "Level/House/Floor2/Doors/door7/Door", "Level/House/Floor2/Doors/door8/Door"})
        if (auto* door = world.find(leaf)) door->getComponent<platform::anim::Animation>()->play("HouseDoorOpen");
}

void BM_PlayerWalksTheHouseForAMinute(benchmark::State& state) {
    for (auto _ : state) {
        // Without the intro the first day hands the controls over after about 17 s.
        platform::MemorySettings store;
        store.setInt(fivedays::keys::introOnOff, 1);
        platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 5});
        world.loadSceneNow("Scene");
        for (int i = 0; i < 60 * 18; ++i) world.frame(bots::PlayerBot::kFrame);
        openHouseDoors(world);
        bots::PlayerBot bot(world);
        auto& controller = bot.controller();
        if (!controller.enabled()) {
            state.SkipWithError("the first day should have handed the controls over");
            return;
        }
        controller.setEnabled(false);
        auto& timed = bot.player().addComponent<TimedPlayerStep>();
        timed.controller = &controller;
        bot.seconds(1.5f);

        // The front hall, the corridors of floors 2 and 3, the back rooms, the cellar and the bed.
        const char* round[] = {"door1", "krollaNav7", "krollaNav12", "krollaNav4", "krollaNav6", "StartBed"};
        const double playSeconds = 60;
        const auto start = Clock::now();
        const std::uint64_t firstFrame = world.time().frameCount();
        timed.seconds = 0;
        int arrivals = 0;
        for (size_t i = 0; world.time().frameCount() - firstFrame < playSeconds * 60; ++i)
            arrivals += bot.walkTo(round[i % std::size(round)], 3.0f,
                                   static_cast<float>(playSeconds - (world.time().frameCount() - firstFrame) / 60.0));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double frames = static_cast<double>(world.time().frameCount() - firstFrame);
        state.counters["fps"] = frames / wall;
        state.counters["player_step_share_pct"] = 100 * timed.seconds / wall;
        state.counters["player_step_us_per_frame"] = 1e6 * timed.seconds / frames;
        state.counters["places_reached"] = arrivals;
        if (arrivals == 0) state.SkipWithError("the bot reached no place: the frames describe a player standing still");
    }
}
BENCHMARK(BM_PlayerWalksTheHouseForAMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
