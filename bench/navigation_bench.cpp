// Costs of navigation: baking a house-sized nav mesh cold and from the disk cache, and one crowd
// update of eight walking agents.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/physics/navigation_geometry.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::nav;

namespace {

// Boxes and ramps as the physics layer would hand them over.
struct HouseBuilder {
    Geometry g;

    int vertex(float x, float y, float z) {
        g.vertices.insert(g.vertices.end(), {x, y, z});
        return static_cast<int>(g.vertices.size() / 3) - 1;
    }
    void box(Vec3 lo, Vec3 hi) {
        int b = static_cast<int>(g.vertices.size() / 3);
        for (int i = 0; i < 8; ++i) vertex(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces)
            g.triangles.insert(g.triangles.end(), {b + f[0], b + f[1], b + f[2], b + f[0], b + f[2], b + f[3]});
    }
    // A walkable slope along +z from (x0..x1, y0, z0) up to (.., y1, z1).
    void ramp(float x0, float x1, float z0, float z1, float y0, float y1) {
        int a = vertex(x0, y0, z0), b = vertex(x1, y0, z0), c = vertex(x1, y1, z1), d = vertex(x0, y1, z1);
        g.triangles.insert(g.triangles.end(), {a, c, b, a, d, c});
    }
    // A 0.3-thick slab over x0..x1, z0..z1 at height y, with a stair hole over hx0..hx1, hz0..hz1.
    void slabWithHole(float x0, float x1, float z0, float z1, float y, float hx0, float hx1, float hz0, float hz1) {
        box({x0, y - 0.3f, z0}, {hx0, y, z1});
        box({hx1, y - 0.3f, z0}, {x1, y, z1});
        box({hx0, y - 0.3f, z0}, {hx1, y, hz0});
        box({hx0, y - 0.3f, hz1}, {hx1, y, z1});
    }
    // A wall along x at z from x0 to x1, with door gaps of 1.2 at the given x positions.
    void wallAlongX(float x0, float x1, float z, float y, std::initializer_list<float> doors) {
        float cursor = x0;
        for (float d : doors) {
            box({cursor, y, z - 0.2f}, {d - 0.6f, y + 2.8f, z + 0.2f});
            cursor = d + 0.6f;
        }
        box({cursor, y, z - 0.2f}, {x1, y + 2.8f, z + 0.2f});
    }
    void wallAlongZ(float z0, float z1, float x, float y, std::initializer_list<float> doors) {
        float cursor = z0;
        for (float d : doors) {
            box({x - 0.2f, y, cursor}, {x + 0.2f, y + 2.8f, d - 0.6f});
            cursor = d + 0.6f;
        }
        box({x - 0.2f, y, cursor}, {x + 0.2f, y + 2.8f, z1});
    }
};

// Grounds of 100 x 100 with a moat-like ditch and garden furniture, and a 24 x 18 house of a
// cellar and four floors joined by ramps, six rooms a floor, furniture in every room.
Geometry house() {
    HouseBuilder h;
    h.box({-50, -0.5f, -50}, {-12, 0, 50});
    h.box({12, -0.5f, -50}, {50, 0, 50});
    h.box({-12, -0.5f, -50}, {12, 0, -9});
    h.box({-12, -0.5f, 9}, {12, 0, 50});
    for (int i = 0; i < 30; ++i) {
        float x = -45.0f + static_cast<float>((i * 37) % 90), z = -45.0f + static_cast<float>((i * 53) % 90);
        if (std::abs(x) < 14 && std::abs(z) < 11) continue;
        h.box({x, 0, z}, {x + 1.5f, 1.0f + static_cast<float>(i % 3), z + 1.5f});
    }
    const float levels[] = {-3, 0, 3, 6, 9};
    for (int l = 0; l < 5; ++l) {
        const float y = levels[l];
        if (l == 0)
            h.box({-12, y - 0.3f, -9}, {12, y, 9});
        else
            h.slabWithHole(-12, 12, -9, 9, y, 8, 11, -8, -1);
        if (l < 4) h.ramp(8, 11, -8, -2.2f, y, levels[l + 1]);
        h.wallAlongX(-12, 12, -9, y, {l == 1 ? 0.0f : -20.0f});
        h.wallAlongX(-12, 12, 9, y, {l == 1 ? 4.0f : -20.0f});
        h.wallAlongZ(-9, 9, -12, y, {});
        h.wallAlongZ(-9, 9, 12, y, {});
        h.wallAlongX(-12, 7, 0, y, {-8, 0, 5});
        h.wallAlongZ(-9, 9, -4, y, {-4.5f, 4.5f});
        h.wallAlongZ(-9, 9, 4, y, {-4.5f, 4.5f});
        for (int f = 0; f < 12; ++f) {
            float x = -11.0f + static_cast<float>((f * 5) % 18), z = -8.0f + static_cast<float>((f * 7) % 15);
            h.box({x, y, z}, {x + 1.2f, y + 0.8f, z + 0.8f});
        }
    }
    return h.g;
}

const Geometry& houseGeometry() {
    static const Geometry g = house();
    return g;
}

std::filesystem::path benchCacheFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("fivedays-nav-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_BakeHouseNavMeshCold(benchmark::State& state) {
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder({});  // no disk cache: a full bake every time
    BakeReport report;
    for (auto _ : state) report = nav.bake(houseGeometry(), BakeSettings{});
    state.counters["triangles"] = static_cast<double>(houseGeometry().triangles.size() / 3);
    state.counters["layers"] = static_cast<double>(report.layers);
    state.counters["polygons"] = report.polygons;
}
BENCHMARK(BM_BakeHouseNavMeshCold)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BakeHouseNavMeshFromCache(benchmark::State& state) {
    const auto folder = benchCacheFolder();
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder(folder);
    nav.bake(houseGeometry(), BakeSettings{});
    bool fromCache = true;
    for (auto _ : state) fromCache = nav.bake(houseGeometry(), BakeSettings{}).fromCache && fromCache;
    if (!fromCache) state.SkipWithError("the cache was not used");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BakeHouseNavMeshFromCache)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The game scene itself: its navigation-static colliders, baked without and with the cache.
void BM_BakeGameSceneNavMesh(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const auto folder = benchCacheFolder();
    setenv("FIVEDAYS_CACHE_DIR", folder.c_str(), 1);
    World::Options options;
    options.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
    World world(options);
    unsetenv("FIVEDAYS_CACHE_DIR");
    world.loadSceneNow("Scene");
    auto& nav = world.system<NavigationSystem>();
    if (!cached) nav.setCacheFolder({});
    Geometry geometry;
    physics::gatherNavigationGeometry(world, geometry.vertices, geometry.triangles);
    const BakeSettings settings = nav.navMesh()->settings();
    BakeReport report;
    for (auto _ : state) report = nav.bake(geometry, settings);
    if (report.fromCache != cached) state.SkipWithError("the cache was not used as expected");
    state.counters["triangles"] = static_cast<double>(geometry.triangles.size() / 3);
    state.counters["layers"] = static_cast<double>(report.layers);
    state.counters["polygons"] = report.polygons;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BakeGameSceneNavMesh)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Arg(0)
    ->Arg(1)
    ->ArgName("fromCache")
    ->Unit(benchmark::kMillisecond);

// Eight agents, with avoidance, walking between the rooms of the ground floor; each that arrives
// is sent on. Measures the navigation system's whole per-frame work (obstacles, agents' steering
// and the crowd update).
void BM_CrowdUpdateEightAgents(benchmark::State& state) {
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder({});
    nav.bake(houseGeometry(), BakeSettings{});
    const Vec3 spots[] = {{-8, 0, -5}, {0, 0, -5}, {8, 0, -6},  {-8, 0, 5},
                          {0, 0, 5},   {8, 0, 5},  {-20, 0, 0}, {20, 0, 0}};
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        GameObject& obj = world.createObject("agent" + std::to_string(i));
        obj.transform().setPosition(spots[i]);
        agents.push_back(&obj.addComponent<NavMeshAgent>());
    }
    int next = 0;
    auto sendOn = [&] {
        for (int i = 0; i < 8; ++i)
            if (!agents[i]->pathPending() && agents[i]->remainingDistance() < 0.5f)
                agents[i]->setDestination(spots[(i + 3 + next++) % 8]);
    };
    for (int i = 0; i < 60; ++i) {
        sendOn();
        nav.beforeUpdate(world, 1.0f / 60);
    }
    for (auto _ : state) {
        state.PauseTiming();
        sendOn();
        state.ResumeTiming();
        nav.beforeUpdate(world, 1.0f / 60);
    }
    int walking = 0;
    for (NavMeshAgent* a : agents) walking += glm::length(a->velocity()) > 0.1f;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdateEightAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
