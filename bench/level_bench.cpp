// Loading the game scene "Scene" with its whole level: parse, build, wake and the nav mesh (from
// the disk cache, as every load after the first; and a full bake for comparison).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/navigation/navigation_system.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

World::Options sceneOptions() {
    World::Options o;
    o.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
    return o;
}

std::filesystem::path cacheFolder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "fivedays-level-bench-navcache";
        std::filesystem::remove_all(f);
        return f;
    }();
    return folder;
}

std::unique_ptr<World> loadScene(const std::filesystem::path& navCache) {
    auto world = std::make_unique<World>(sceneOptions());
    world->system<nav::NavigationSystem>().setCacheFolder(navCache);
    world->loadSceneNow("Scene");
    return world;
}

// What a player waits for at every game start: the cache holds the mesh already.
void BM_SceneLoadWithNavMeshFromCache(benchmark::State& state) {
    loadScene(cacheFolder());  // fills the cache
    for (auto _ : state) {
        auto world = loadScene(cacheFolder());
        benchmark::DoNotOptimize(world.get());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneLoadWithNavMeshFromCache)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The first start after the level changed: the nav mesh is baked from the colliders.
void BM_SceneLoadWithNavMeshBake(benchmark::State& state) {
    for (auto _ : state) {
        auto world = loadScene({});
        benchmark::DoNotOptimize(world.get());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneLoadWithNavMeshBake)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame of the loaded level with nothing moving in it.
void BM_LevelFrame(benchmark::State& state) {
    auto world = loadScene(cacheFolder());
    for (auto _ : state) world->frame(1 / 60.0f);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
