// The longest frame of an end of day (the whole house and its enemies put back, the next day
// opened) and of the start of a game-over scene, in the game scene. A store flags frames over
// 700 ms; we aim for under 16 ms. Each pass loads a fresh game, plays to the moment measured and
// times every frame of it; the figure is the longest single frame seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "daycycle/endday.hpp"
#include "daycycle/playercaught.hpp"
#include "daycycle/playerdead.hpp"
#include "daycycle/startnewday.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "player/fpscontrollernew.hpp"
#include "settings/keys.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.0f;

struct Game {
    MemorySettings store;
    std::unique_ptr<World> world;
    explicit Game(int gameOverTurn = 0) {
        store.setInt(fivedays::keys::introOnOff, 1);
        store.setInt(fivedays::keys::GameOverSceneData, gameOverTurn);
        world = std::make_unique<World>(World::Options{FIVEDAYS_DEFAULT_ASSETS, &store, 1});
        world->loadSceneNow("Scene");
        for (int i = 0; i < static_cast<int>(17 / kFrame); ++i) world->frame(kFrame);
    }
    GameObject& controller() const { return *world->find("GameController"); }
    // Runs `seconds` of frames and gives the longest one in milliseconds.
    double longestFrame(float seconds) {
        double longest = 0;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            world->frame(kFrame);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        return longest;
    }
};

void BM_LongestFrameOfAnEndOfDay(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        state.ResumeTiming();
        game.world->find("Player")->require<fivedays::playerCaught>().krollaTakePlayer = true;
        // The catch, the black fade, the reset and the first second of the next day.
        longest = std::max(longest, game.longestFrame(2.8f + 3.5f + 1.2f));
        auto& day = game.controller().require<fivedays::StartNewDay>();
        if (day.DayCounter != 2 || game.controller().require<fivedays::EndDay>().enDayStart)
            state.SkipWithError("the day did not end and the next one did not open");
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameOfAnEndOfDay)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LongestFrameOfAGameOverStart(benchmark::State& state) {
    double longest = 0;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(turn);
        state.ResumeTiming();
        game.controller().require<fivedays::playerDead>().randomGameOverScene();
        // The set is shown, the actors placed and the black screen lifts.
        longest = std::max(longest, game.longestFrame(1.5f));
        if (game.world->find("Player") != nullptr) state.SkipWithError("the game-over scene did not take over");
        turn = (turn + 1) % fivedays::playerDead::kScenes;
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameOfAGameOverStart)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
