// The three escapes played by the test bot from the start bed of a fresh game (Practice, seed 5)
// to the main menu, headless at 60 frames per second: the game time each playthrough takes and
// the real time it costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"
#include "tests/support/escape_playthroughs.hpp"
#include "tests/support/player_bot.hpp"

namespace {

using Playthrough = bots::EscapePlaythrough::Result (bots::EscapePlaythrough::*)();

void playEscape(benchmark::State& state, Playthrough escape) {
    for (auto _ : state) {
        platform::MemorySettings store;
        store.setInt(fivedays::keys::introOnOff, 1);
        store.setInt(fivedays::keys::DifficultyData, 4);
        platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 5});
        world.loadSceneNow("Scene");
        for (int i = 0; i < 60 * 17; ++i) world.frame(bots::PlayerBot::kFrame);
        bots::EscapePlaythrough play(world);
        const double gameStart = world.time().time();
        const auto start = std::chrono::steady_clock::now();
        const auto result = (play.*escape)();
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s"] = world.time().time() - gameStart;
        state.counters["real_s"] = real;
        state.counters["steps"] = result.stepsDone;
        if (!result.escaped) state.SkipWithError(("stopped at " + result.stoppedAt + ": " + result.why).c_str());
    }
}

void BM_GateEscapePlaythrough(benchmark::State& state) {
    playEscape(state, &bots::EscapePlaythrough::gate);
}
void BM_TrainEscapePlaythrough(benchmark::State& state) {
    playEscape(state, &bots::EscapePlaythrough::train);
}
void BM_BalloonEscapePlaythrough(benchmark::State& state) {
    playEscape(state, &bots::EscapePlaythrough::balloon);
}
BENCHMARK(BM_GateEscapePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TrainEscapePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BalloonEscapePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
