// Costs of the engine core: the per-frame lists, the sequence scheduler and scene loading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/scene/describe.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;

namespace {

struct Empty : Behaviour {
    void update() override { benchmark::ClobberMemory(); }
};
FIVEDAYS_DESCRIBE(Empty, Behaviour) {}

struct Waiter : Behaviour {
    Sequence loop() {
        for (;;) co_await wait(0);
    }
};

std::vector<Component*> tenThousandEmpties(World& world) {
    std::vector<Component*> all;
    for (int i = 0; i < 10000; ++i) all.push_back(&world.createObject("o").addComponent<Empty>());
    world.frame(1 / 60.0f);
    return all;
}

bool allUpdating(benchmark::State& state, const World& world) {
    if (world.liveCount(kUpdate) == 10000) return true;
    state.SkipWithError("the 10,000 behaviours are not all in the update list");
    return false;
}

// The floor for a frame: the same calls through a bare loop, nothing else. Kept out of line so
// that a profiler counts it per call, as it counts World::frame.
[[gnu::noinline]] void callEachUpdate(const std::vector<Component*>& all) {
    for (Component* c : all) c->update();
}

// One whole frame with 10,000 live behaviours whose update does nothing.
void BM_FrameOf10kBehaviours(benchmark::State& state) {
    World world;
    tenThousandEmpties(world);
    if (!allUpdating(state, world)) return;
    for (auto _ : state) world.frame(1 / 60.0f);
}
BENCHMARK(BM_FrameOf10kBehaviours);

void BM_BareLoopOf10kVirtualCalls(benchmark::State& state) {
    World world;
    auto all = tenThousandEmpties(world);
    for (auto _ : state) callEachUpdate(all);
}
BENCHMARK(BM_BareLoopOf10kVirtualCalls);

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The two above on the same 10,000 behaviours, taking turns in every iteration so that load on
// the machine weighs on both alike: the frame's cost over the floor's, of the medians and of the
// fastest runs.
void BM_FrameOverBareLoopOf10kBehaviours(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    World world;
    auto all = tenThousandEmpties(world);
    if (!allUpdating(state, world)) return;
    std::vector<double> frames, loops;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.frame(1 / 60.0f);
        auto t1 = Clock::now();
        callEachUpdate(all);
        auto t2 = Clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        loops.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    state.counters["frame_us"] = median(frames);
    state.counters["loop_us"] = median(loops);
    state.counters["ratio_median"] = median(frames) / median(loops);
    state.counters["ratio_min"] =
        *std::min_element(frames.begin(), frames.end()) / *std::min_element(loops.begin(), loops.end());
}
BENCHMARK(BM_FrameOverBareLoopOf10kBehaviours);

void BM_Resume10kWaitingSequences(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) {
        auto& w = world.createObject("w").addComponent<Waiter>();
        w.startSequence(w.loop());
    }
    world.frame(1 / 60.0f);
    for (auto _ : state) world.frame(1 / 60.0f);
}
BENCHMARK(BM_Resume10kWaitingSequences);

// A scene's end: 10,000 root objects with a behaviour each are torn down in scene order, every
// one with its onDisable and onDestroy.
void BM_SceneEndDestroys10kObjects(benchmark::State& state) {
    support::ScratchAssets assets("bench-scene-end");
    assets.write("scenes/index.json", R"({"scenes": ["Empty"]})");
    assets.write("scenes/Empty.json", R"({"objects": []})");
    World world({assets.root(), nullptr, 1});
    for (auto _ : state) {
        state.PauseTiming();
        tenThousandEmpties(world);
        state.ResumeTiming();
        world.loadSceneNow("Empty");
    }
    if (world.objectCount() != 0) state.SkipWithError("objects outlived their scene");
}
BENCHMARK(BM_SceneEndDestroys10kObjects)->Unit(benchmark::kMillisecond);

// The same 10,000 objects each destroyed by a script in one frame, gone at its end.
void BM_DestroyEach10kObjectsInOneFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        tenThousandEmpties(world);
        std::vector<GameObject*> roots = world.roots();
        state.ResumeTiming();
        for (GameObject* o : roots) world.destroy(*o);
        world.frame(1 / 60.0f);
    }
    if (world.objectCount() != 0) state.SkipWithError("destroyed objects outlived the frame");
}
BENCHMARK(BM_DestroyEach10kObjectsInOneFrame)->Unit(benchmark::kMillisecond);

// Parse, build and wake a scene of 5,000 objects (500 rooms of a prefab with 9 children).
void BM_LoadAndWake5000Objects(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "fivedays-bench-scene";
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["Big"]})";
    {
        std::ofstream p(root / "prefabs" / "Room.json");
        p << R"({"name": "Room", "components": [{"type": "Empty"}], "children": [)";
        for (int c = 0; c < 9; ++c) p << (c ? "," : "") << R"({"name": "Part)" << c << R"(", "position": [1, 2, 3]})";
        p << "]}";
    }
    {
        std::ofstream s(root / "scenes" / "Big.json");
        s << R"({"objects": [)";
        for (int r = 0; r < 500; ++r) s << (r ? "," : "") << R"({"prefab": "Room", "position": [)" << r << ", 0, 0]}";
        s << "]}";
    }
    for (auto _ : state) {
        World world({root, nullptr, 1});
        world.loadSceneNow("Big");
        benchmark::DoNotOptimize(world.objectCount());
    }
    fs::remove_all(root);
}
BENCHMARK(BM_LoadAndWake5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
