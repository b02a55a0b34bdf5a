/*
 * Checks nav mesh baking from end to end: queries on a baked square floor, refusal of bad input,
 * walking agents, reuse of baked meshes from disk, and baking when a scene loads. Expected
 * positions are derived from the floor's size, the cell size and the agent's radius. The cache
 * tests bake in a new world each time and look at the report's fromCache flag, so only the folder
 * on disk links one bake to the next. The scene tests reach the bake through sceneLoaded or a real
 * scene file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "nav_fixture.hpp"
#include "platform/navigation/nav_mesh_cache.hpp"
#include "platform/navigation/nav_mesh_settings.hpp"

using namespace platform;
using namespace platform::nav;
using fixtures::GeometryBuilder;

namespace {

Geometry squareFloor(float half = 5) {
    GeometryBuilder b;
    b.floor(-half, -half, half, half);
    return b.geometry;
}

// Where the mesh of squareFloor(5) ends: the rim cell (a ledge) and three cells of the agent's
// 0.5 radius are not walkable.
constexpr float kMeshRim = 5 - 0.2f - 3 * 0.2f;

class NavQueries : public fixtures::NavTest {
protected:
    void SetUp() override { nav().bake(squareFloor(), BakeSettings{}); }
};

TEST_F(NavQueries, sample_position_finds_the_nearest_mesh_point_only_within_the_distance) {
    // The query point hangs 1.5 above the floor: a reach of 2 finds the mesh below it, while the
    // reach of 1 further down does not. The slack of 0.15 on y allows for a mesh that does not lie
    // exactly on the floor.
    auto hit = nav().samplePosition({1, 1.5f, 2}, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 1, 1e-3f);
    EXPECT_NEAR(hit->position.z, 2, 1e-3f);
    EXPECT_NEAR(hit->position.y, 0, 0.15f);
    EXPECT_NEAR(hit->distance, glm::distance(hit->position, Vec3(1, 1.5f, 2)), 1e-4f);

    EXPECT_FALSE(nav().samplePosition({1, 1.5f, 2}, 1.0f)) << "the floor is 1.5 below";
    EXPECT_FALSE(nav().samplePosition({20, 0, 0}, 5.0f));
    // The mesh stops short of the floor's rim (x = 5) by the radius and a ledge cell: the
    // nearest point is on its edge.
    auto nearRim = nav().samplePosition({5.5f, 0, 0}, 2.0f);
    ASSERT_TRUE(nearRim);
    EXPECT_NEAR(nearRim->position.x, kMeshRim, 0.01f);
}

TEST_F(NavQueries, closest_edge_measures_to_the_nearest_border_of_the_mesh) {
    // From x = 3 the border at 5 - 0.2 - 0.6 = 4.2 is 1.2 away. The other three sides are at least
    // 4.2 away, so there is one clear answer.
    auto edge = nav().findClosestEdge({3, 0, 0});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->distance, kMeshRim - 3, 0.01f);
    EXPECT_NEAR(edge->position.x, kMeshRim, 0.01f);
    EXPECT_NEAR(edge->normal.x, -1.0f, 0.05f) << "pointing back into the walkable area";
    EXPECT_FALSE(nav().findClosestEdge({40, 0, 40}));
}

TEST_F(NavQueries, random_points_lie_on_the_mesh_within_the_radius_and_repeat_with_the_seed) {
    std::vector<Vec3> first;
    for (int i = 0; i < 50; ++i) {
        auto p = nav().randomPoint({0, 0, 0}, 3.0f);
        ASSERT_TRUE(p);
        EXPECT_LE(glm::length(*p), 3.0f + 1e-3f);
        EXPECT_TRUE(nav().samplePosition(*p, 0.01f)) << "on the mesh";
        first.push_back(*p);
    }
    // Replays the same fifty draws and compares them exactly. This holds only if the world's
    // generator began in the state that seed 1 gives, and if samplePosition, called between the
    // first draws but not here, takes nothing from it.
    world.random().seed(1);
    for (const Vec3& expected : first) EXPECT_EQ(*nav().randomPoint({0, 0, 0}, 3.0f), expected);
}

TEST_F(NavQueries, debug_view_draws_the_mesh_and_each_agents_path) {
    GameObject& obj = world.createObject("walker");
    obj.transform().setPosition({-3, 0, -3});
    auto& agent = obj.addComponent<NavMeshAgent>();
    agent.setDestination({3, 0, 3});
    frames(1);
    NavDebugView view = nav().debugView();
    EXPECT_FALSE(view.meshTriangles.empty());
    EXPECT_EQ(view.meshTriangles.size() % 3, 0u);
    EXPECT_FALSE(view.meshLines.empty());
    EXPECT_EQ(view.meshLines.size() % 2, 0u);
    // Two points make one segment, from the agent to its goal; a bend would add further pairs.
    ASSERT_EQ(view.pathLines.size(), 2u) << "an open floor: one straight leg";
    EXPECT_NEAR(view.pathLines[1].x, 3, 1e-3f);
    EXPECT_NEAR(view.pathLines[1].z, 3, 1e-3f);
}

TEST(NavBake, refuses_bad_geometry_and_settings_and_keeps_the_old_mesh) {
    // A folder of its own keeps the test from reading or leaving files in the default cache
    // folder.
    fixtures::TemporaryFolder cache;
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder(cache.path());
    // This mesh has to be in place first: the last check shows that the four refused bakes below
    // left it untouched.
    nav.bake(squareFloor(), BakeSettings{});

    Geometry badIndex = squareFloor();
    badIndex.triangles[4] = 99;
    EXPECT_THROW(nav.bake(badIndex, BakeSettings{}), BakeError);
    Geometry ragged = squareFloor();
    // One index fewer, so the list no longer divides into groups of three.
    ragged.triangles.pop_back();
    EXPECT_THROW(nav.bake(ragged, BakeSettings{}), BakeError);

    BakeSettings zeroCells;
    zeroCells.cellSize = 0;
    BakeSettings hugeTiles;
    hugeTiles.tileSize = 400;
    for (const BakeSettings& s : {zeroCells, hugeTiles}) EXPECT_THROW(nav.bake(squareFloor(), s), BakeError);
    EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.5f)) << "the last good mesh stays";
}

TEST(NavBake, a_floor_larger_than_a_tile_is_walkable_across_the_tile_seams) {
    fixtures::TemporaryFolder cache;
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder(cache.path());
    BakeSettings s;
    s.tileSize = 16;  // 3.2 m tiles over a 30 m floor
    BakeReport report = nav.bake(squareFloor(15), s);
    // At 3.2 m a tile, 30 m hold nine whole tiles a side and part of a tenth, so at least 9 × 9 =
    // 81 layers are expected.
    EXPECT_GE(report.layers, 81u);
    GameObject& obj = world.createObject("walker");
    obj.transform().setPosition({-12, 0, -12});
    auto& agent = obj.addComponent<NavMeshAgent>();
    agent.speed = 8;
    agent.setDestination({12, 0, 12});
    // The way is 24 × √2, about 34 m, or some 4.2 s at speed 8, well inside the cap of 600 frames
    // (10 s). hasPath is asked first, so the remaining distance counts only once there is a path.
    for (int i = 0; i < 600 && !(agent.hasPath() && agent.remainingDistance() < 0.01f); ++i) world.frame(1.0f / 60);
    EXPECT_LT(fixtures::flatDistance(obj.transform().position(), {12, 0, 12}), 0.05f);
}

TEST(NavBake, steps_up_to_the_climb_height_and_not_above_it) {
    fixtures::TemporaryFolder cache;
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder(cache.path());
    GeometryBuilder b;
    b.floor(-6, -2, 0, 2);
    b.box({0, 0, -2}, {3, 0.3f, 2});  // a 0.3 step: climbable with the default 0.4
    b.box({3, 0, -2}, {6, 0.9f, 2});  // a further 0.6 up: not
    nav.bake(b.geometry, BakeSettings{});
    GameObject& obj = world.createObject("walker");
    obj.transform().setPosition({-4, 0, 0});
    auto& agent = obj.addComponent<NavMeshAgent>();
    agent.setDestination({1.5f, 0.3f, 0});
    for (int i = 0; i < 400; ++i) world.frame(1.0f / 60);
    EXPECT_NEAR(obj.transform().position().x, 1.5f, 0.05f);
    EXPECT_NEAR(obj.transform().position().y, 0.3f, 0.15f);

    // The rise from 0.3 to 0.9 is what matters here, not the height above the floor. The agent can
    // only walk toward this goal, and an x below 3, where the upper box begins, shows that it did
    // not get up.
    agent.setDestination({4.5f, 0.9f, 0});
    for (int i = 0; i < 400; ++i) world.frame(1.0f / 60);
    EXPECT_LT(obj.transform().position().x, 3.0f) << "the high ledge is out of reach";
}

// ---- the disk cache -----------------------------------------------------------------------------

class NavCache : public ::testing::Test {
protected:
    // A fresh world, as a new scene load would have, baking from the shared cache folder.
    BakeReport bakeIn(const Geometry& g, const BakeSettings& s = {}) {
        World world;
        auto& nav = world.system<NavigationSystem>();
        nav.setCacheFolder(folder.path());
        BakeReport report = nav.bake(g, s);
        // Runs for cached and newly baked meshes alike, so g has to be walkable at the origin.
        EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.5f));
        return report;
    }
    std::filesystem::path fileFor(const Geometry& g, const BakeSettings& s = {}) {
        return NavMeshCache(folder.path()).fileFor(NavMeshCache::keyOf(g, s));
    }

    fixtures::TemporaryFolder folder;
};

TEST_F(NavCache, the_second_load_uses_the_cache_and_changed_input_bakes_again) {
    const Geometry floor = squareFloor();
    EXPECT_FALSE(bakeIn(floor).fromCache);
    EXPECT_TRUE(std::filesystem::exists(fileFor(floor)));
    BakeReport again = bakeIn(floor);
    EXPECT_TRUE(again.fromCache);
    EXPECT_GT(again.polygons, 0);

    Geometry moved = floor;
    // A change to one vertex entry is enough to give another key, and so another file.
    moved.vertices[0] += 0.5f;
    EXPECT_FALSE(bakeIn(moved).fromCache);
    BakeSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_FALSE(bakeIn(floor, wider).fromCache);
    // The first file must have outlived the two bakes above; a single shared file would have been
    // overwritten by now.
    EXPECT_TRUE(bakeIn(floor).fromCache) << "each input keeps its own file";
}

TEST_F(NavCache, a_damaged_or_foreign_file_is_rebuilt_never_trusted) {
    const Geometry floor = squareFloor();
    bakeIn(floor);
    const auto path = fileFor(floor);
    const auto size = std::filesystem::file_size(path);
    auto corrupt = [&](auto change) {
        std::string bytes;
        {
            // The inner block closes the input before the same file is opened with trunc below.
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        change(bytes);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the next bake reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // By the file's layout, byte 9 lies in the version field, while the tenth byte from the end
    // belongs to the tiles. The last case keeps the right size, so the size alone cannot give it
    // away.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damage = {
        {"a flipped byte in the tiles", [&](std::string& b) { b[b.size() - 10] ^= 0x40; }},
        {"a flipped byte in the header", [&](std::string& b) { b[9] ^= 0x01; }},
        {"cut short", [&](std::string& b) { b.resize(b.size() / 2); }},
        {"empty", [&](std::string& b) { b.clear(); }},
        {"another file's contents", [&](std::string& b) { b.assign(size, 'x'); }},
    };
    // No reset is needed between cases: the bake that refuses the file stores a whole one again,
    // which the last line of the loop confirms and the next case damages.
    for (const auto& [what, change] : damage) {
        corrupt(change);
        EXPECT_FALSE(bakeIn(floor).fromCache) << what;
        EXPECT_EQ(std::filesystem::file_size(path), size) << what << ": rewritten whole";
        EXPECT_TRUE(bakeIn(floor).fromCache) << what << ": the rewritten file is good";
    }
}

TEST_F(NavCache, an_unwritable_folder_still_gives_a_mesh) {
    World world;
    auto& nav = world.system<NavigationSystem>();
    // A regular file stands where a parent folder would be needed, so creating the cache folder
    // fails even for a user whom permission bits do not stop.
    std::ofstream(folder.path() / "file").put('x');
    nav.setCacheFolder(folder.path() / "file" / "below");
    std::vector<std::string> messages;
    world.log().setSink([&](const std::string& m) { messages.push_back(m); });
    EXPECT_FALSE(nav.bake(squareFloor(), BakeSettings{}).fromCache);
    EXPECT_TRUE(nav.hasNavMesh());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cache"), std::string::npos);
}

// All three variables start out set and the stronger two are removed one after the other, so each
// check shows which one wins next. FIVEDAYS_CACHE_DIR is used as it stands, while XDG_CACHE_HOME
// gets /fivedays and HOME gets /.cache/fivedays added.
TEST(NavCacheFolder, follows_the_environment) {
    using fixtures::ScopedEnvironment;
    ScopedEnvironment home("HOME", "/tmp/c");
    ScopedEnvironment xdg("XDG_CACHE_HOME", "/tmp/b");
    {
        ScopedEnvironment own("FIVEDAYS_CACHE_DIR", "/tmp/a");
        EXPECT_EQ(NavMeshCache::defaultFolder(), "/tmp/a");
        unsetenv("FIVEDAYS_CACHE_DIR");
        EXPECT_EQ(NavMeshCache::defaultFolder(), "/tmp/b/fivedays");
        unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(NavMeshCache::defaultFolder(), "/tmp/c/.cache/fivedays");
    }
}

// ---- scene loading --------------------------------------------------------------------------------

TEST(NavSceneLoad, bakes_at_scene_load_when_the_scene_has_settings) {
    fixtures::TemporaryFolder cache;
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder(cache.path());
    int gathered = 0;
    nav.setGeometrySource([&](World&) {
        ++gathered;
        return squareFloor();
    });
    nav.sceneLoaded(world, "NoNavigation");
    EXPECT_EQ(gathered, 0) << "a scene without NavMeshSettings has no nav mesh";
    EXPECT_FALSE(nav.hasNavMesh());

    GameObject& level = world.createObject("Level");
    // The settings sit on a child object, so looking at root objects alone would miss them.
    GameObject& settingsHolder = world.createObject("Navigation", &level.transform());
    auto& settings = settingsHolder.addComponent<NavMeshSettings>();
    settings.agentRadius = 1.0f;
    GameObject& walker = world.createObject("walker");
    auto& agent = walker.addComponent<NavMeshAgent>();
    nav.sceneLoaded(world, "Scene");
    EXPECT_EQ(gathered, 1);
    ASSERT_TRUE(nav.hasNavMesh());
    EXPECT_EQ(nav.navMesh()->settings().agentRadius, 1.0f);
    EXPECT_TRUE(agent.isOnNavMesh()) << "agents woken before the bake are placed on it";
    // A radius of 1.0 takes five cells instead of three: 5 - 0.2 - 1.0 = 3.8 from the origin. A
    // bake that ignored the scene's settings and used the default radius would give 4.2.
    EXPECT_NEAR(nav.findClosestEdge({0, 0, 0})->distance, 5 - 0.2f - 5 * 0.2f, 0.01f);

    nav.sceneUnloaded(world);
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_FALSE(agent.isOnNavMesh());
}

}  // namespace

namespace {

// A scene file as the level would write it: a floor and a wall of navigation-static colliders,
// a door obstacle, the settings, and an enemy with an agent.
const char* kRoomScene = R"({ "objects": [
  { "name": "Navigation", "components": [ { "type": "NavMeshSettings", "agentRadius": 0.4 } ] },
  { "name": "Floor", "position": [0, -0.2, 0], "scale": [20, 0.4, 10],
    "components": [ { "type": "BoxCollider", "navigationStatic": true } ] },
  { "name": "Wall", "position": [0, 1.25, -1], "scale": [0.4, 2.5, 8],
    "components": [ { "type": "BoxCollider", "navigationStatic": true } ] },
  { "name": "Door", "position": [0, 0, 4],
    "components": [ { "type": "NavMeshObstacle", "shape": "box", "center": [0, 1, 0], "size": [1, 2, 2.2],
                      "carving": true } ] },
  { "name": "KrollaParent", "position": [-5, 0, -2],
    "components": [ { "type": "NavMeshAgent", "speed": 2, "stoppingDistance": 1 } ] }
] })";

TEST(NavSceneLoad, a_scene_file_bakes_from_its_navigation_static_colliders) {
    fixtures::TemporaryFolder assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::ofstream(assets.path() / "scenes" / "index.json") << R"({ "scenes": ["Room"] })";
    std::ofstream(assets.path() / "scenes" / "Room.json") << kRoomScene;
    fixtures::TemporaryFolder cache;
    // The cache variable is set for the block in which the world is built. The optional lets the
    // world outlive that block, and the cacheFolder check below shows that the folder was kept.
    std::optional<World> made;
    {
        fixtures::ScopedEnvironment env("FIVEDAYS_CACHE_DIR", cache.path().string());
        World::Options options;
        options.assetRoot = assets.path();
        made.emplace(options);
    }
    World& world = *made;
    world.loadSceneNow("Room");

    auto& nav = world.system<NavigationSystem>();
    ASSERT_TRUE(nav.hasNavMesh());
    EXPECT_EQ(nav.cacheFolder(), cache.path());
    EXPECT_FALSE(nav.samplePosition({0, 0, -1}, 0.3f)) << "the wall is cut out";
    // The wall spans z from -5 to 3 and the floor ends at 5, which leaves a gap of 2. The door,
    // 2.2 wide around z = 4, covers it from 2.9 to 5.1.
    EXPECT_FALSE(nav.samplePosition({0, 0, 4}, 0.3f)) << "the carving door closes the gap past the wall";
    auto* agent = world.find("KrollaParent")->getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent && agent->isOnNavMesh());
    // Runs one frame in any case, then up to nine more while the path is pending, and returns the
    // path's last corner. The path must not be empty, as back() needs an element.
    auto settle = [&] {
        for (int i = 0; i < 10 && (i == 0 || agent->pathPending()); ++i) world.frame(1.0f / 60);
        return agent->pathCorners().back();
    };
    agent->setDestination({5, 0, -2});
    EXPECT_LT(settle().x, 0.0f) << "with the door shut the path ends short, on this side";
    world.find("Door")->getComponent<NavMeshObstacle>()->carving = false;
    world.frame(1.0f / 60);  // the door opens; the crowd re-plans through the gap
    EXPECT_LT(fixtures::flatDistance(settle(), {5, 0, -2}), 0.05f);
    // Still one file: the door is an obstacle and not a navigation-static collider, so opening it
    // changed no baked input.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.path()), {}), 1);
}

}  // namespace
