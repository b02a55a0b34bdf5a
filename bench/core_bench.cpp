// Costs of the engine core: the per-frame lists, the sequence scheduler and scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/describe.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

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

// One whole frame with 10,000 live behaviours whose update does nothing.
void BM_FrameOf10kBehaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Empty>();
    world.frame(1 / 60.0f);
    for (auto _ : state) world.frame(1 / 60.0f);
}
BENCHMARK(BM_FrameOf10kBehaviours);

// The same 10,000 objects called through a bare loop of virtual calls: the floor for the above.
void BM_BareLoopOf10kVirtualCalls(benchmark::State& state) {
    World world;
    std::vector<Component*> all;
    for (int i = 0; i < 10000; ++i) all.push_back(&world.createObject("o").addComponent<Empty>());
    for (auto _ : state)
        for (Component* c : all) c->update();
}
BENCHMARK(BM_BareLoopOf10kVirtualCalls);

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
