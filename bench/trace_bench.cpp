// What a state trace line costs in the game scene: the line with its state hash, and the hash
// alone, after the first day has handed the controls over.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/app/run_trace.hpp"
#include "platform/scene/state_hash.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"

namespace {

struct GameScene {
    platform::MemorySettings store;
    platform::World world{{FIVEDAYS_DEFAULT_ASSETS, &store, 5}};
    GameScene() {
        store.setInt("introOnOff", 1);
        world.loadSceneNow("Scene");
        for (int i = 0; i < 60 * 17; ++i) world.frame(1.0f / 60);
    }
};

void BM_TraceLineInTheGameScene(benchmark::State& state) {
    GameScene scene;
    std::ostringstream out;
    platform::app::RunTrace trace(scene.world, out, 1);
    size_t bytes = 0;
    int frame = 0;
    for (auto _ : state) bytes += trace.line(++frame).size();
    state.counters["objects"] = static_cast<double>(scene.world.objectCount());
    state.counters["bytes_per_line"] = static_cast<double>(bytes) / static_cast<double>(frame);
}
BENCHMARK(BM_TraceLineInTheGameScene)->Unit(benchmark::kMicrosecond);

void BM_StateHashOfTheGameScene(benchmark::State& state) {
    GameScene scene;
    std::uint64_t h = 0;
    for (auto _ : state) benchmark::DoNotOptimize(h ^= platform::stateHash(scene.world));
    state.counters["objects"] = static_cast<double>(scene.world.objectCount());
}
BENCHMARK(BM_StateHashOfTheGameScene)->Unit(benchmark::kMicrosecond);

}  // namespace
