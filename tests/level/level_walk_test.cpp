// The level is walkable: the player's mover climbs every staircase, nav-mesh agents that start in
// the cellar reach every patrol point and the station, and open doors shut no way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/navigation/nav_mesh_obstacle.hpp"
#include "platform/navigation/nav_path.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Feet of the player's mover below its object: height 2.55 and centre 0.52 at scale 1.55.
constexpr float kScale = 1.55f;
// Half the height less the centre's lift is 1.275 - 0.52 = 0.755 in local units, about 1.17 after
// scaling. makePlayer adds it to stand the feet on a floor, and the staircase test takes it off
// again to read where they are.
constexpr float kFeet = (2.55f / 2 - 0.52f) * kScale;

// Walks the mover through its waypoints at the player's 6 units per second, as the controller
// does: a horizontal push plus gravity, every physics step.
struct StairWalker : Behaviour {
    std::vector<Vec3> waypoints;
    size_t next = 0;
    void fixedUpdate() override {
        auto* mover = gameObject().getComponent<physics::CharacterController>();
        if (next >= waypoints.size()) return;
        Vec3 here = transform().position();
        Vec3 to = waypoints[next] - here;
        // Distance and direction are taken on the ground plane alone, so the height written in a
        // waypoint has no effect.
        to.y = 0;
        // The step that finds the waypoint within 0.3 only advances the index and moves nothing.
        // Past this check the vector is at least 0.3 long, so normalize below has no zero length
        // to divide by.
        if (glm::length(to) < 0.3f) {
            ++next;
            return;
        }
        float dt = world().time().deltaTime();
        // The downward part is a constant 19.62 units per second, not a growing fall speed. It
        // keeps pressing the mover onto the steps on the way down.
        mover->move(glm::normalize(to) * 6.0f * dt + Vec3(0, -9.81f * 2 * dt, 0));
    }
};
FIVEDAYS_DESCRIBE(StairWalker, Behaviour) {}

World::Options sceneOptions() {
    World::Options o;
    o.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
    return o;
}

// Builds a mover whose feet start 0.05 above the given point, so the capsule does not begin inside
// the floor. The caller removes it: the staircase test destroys each player before it makes the
// next.
GameObject& makePlayer(World& world, const Vec3& feet) {
    GameObject& p = world.createObject("TestPlayer");
    p.transform().setLocalScale(Vec3(kScale));
    p.transform().setLocalPosition(feet + Vec3(0, kFeet + 0.05f, 0));
    auto& mover = p.addComponent<physics::CharacterController>();
    mover.height = 2.55f;
    mover.radius = 0.2f;
    mover.center = Vec3(0, 0.52f, 0);
    mover.slopeLimit = 50;
    mover.stepOffset = 0.09f;
    mover.skinWidth = 0.1f;
    return p;
}

struct Climb {
    const char* name;
    Vec3 start;                   // feet, on the floor
    std::vector<Vec3> waypoints;  // (x, -, z) followed in order
    // Compared with the feet to within 0.4. Waypoints ignore height, so this is what catches a
    // walker that passed under a staircase or fell through it.
    float endFloor;               // the floor height the feet end on
};

const std::vector<Climb>& climbs() {
    static const std::vector<Climb> all = {
        {"cellar stairs up", {-22, -6, 5}, {{-22, 0, 5.5f}, {-22, 0, 17.2f}}, 0},
        {"cellar stairs down", {-22, 0, 17.2f}, {{-22, 0, 16}, {-22, 0, 5}}, -6},
        {"flight 1 up", {18, 0, 2}, {{18, 0, 3}, {18, 0, 16}}, 6},
        {"flight 2 up", {22, 6, 16}, {{22, 0, 15}, {22, 0, 2}}, 12},
        {"flight 3 up", {18, 12, 2}, {{18, 0, 3}, {18, 0, 16}}, 18},
        {"flight 3 down", {18, 18, 16}, {{18, 0, 15}, {18, 0, 2}}, 12},
        {"passage down to the station", {25, -6, 10}, {{27, 0, 10}, {42, 0, 10}}, -12},
        {"passage up from the station", {42, -12, 10}, {{39, 0, 10}, {25, 0, 10}}, -6},
        {"out of the moat", {10, -1.5f, -56}, {{10, 0, -52}, {10, 0, -46}}, 0},
    };
    return all;
}

}  // namespace

TEST(LevelWalk, the_players_mover_walks_every_staircase) {
    World world(sceneOptions());
    world.loadSceneNow("Scene");
    // The player wades through the moat's water (layer 4) and stands on its bottom.
    physics::ignoreLayerCollision(world, 0, 4);
    for (const Climb& c : climbs()) {
        GameObject& player = makePlayer(world, c.start);
        auto& walker = player.addComponent<StairWalker>();
        walker.waypoints = c.waypoints;
        // At most 600 frames, ten seconds of game time. The 17 units from x 25 to x 42 take just
        // under 3 s at 6 units per second, so a walker that uses up the frames is stuck.
        for (int i = 0; i < 60 * 10 && walker.next < walker.waypoints.size(); ++i) world.frame(kFrame);
        Vec3 feet = player.transform().position() - Vec3(0, kFeet, 0);
        EXPECT_EQ(walker.next, walker.waypoints.size())
            << c.name << ": stuck at " << feet.x << ", " << feet.y << ", " << feet.z;
        EXPECT_NEAR(feet.y, c.endFloor, 0.4f) << c.name;
        world.destroy(player);
        world.frame(kFrame);
    }
}
TEST(LevelWalk, agents_from_the_cellar_reach_every_patrol_point_and_the_station) {
    World world(sceneOptions());
    world.loadSceneNow("Scene");
    auto& nav = world.system<nav::NavigationSystem>();
    ASSERT_TRUE(nav.hasNavMesh());

    std::vector<std::string> targets;
    for (int i = 1; i <= 16; ++i) targets.push_back("krollaNav" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) targets.push_back("granpaNav" + std::to_string(i));
    for (int i = 1; i <= 19; ++i) targets.push_back("Nav" + std::to_string(i));
    targets.push_back("Subway_Station");
    targets.push_back("monsterStartPos1");

    const Vec3 cellar(-8, -6, -1);
    struct Run {
        std::string target;
        Vec3 goal;
        nav::NavMeshAgent* agent;
    };
    std::vector<Run> runs;
    for (const auto& name : targets) {
        GameObject* place = world.find(name);
        ASSERT_NE(place, nullptr) << name;
        Vec3 goal = place->transform().position();
        // The station is judged by a fixed point at height -12 rather than by its object's
        // position, though the object must still exist for the assertion above.
        if (name == "Subway_Station") goal = Vec3(90, -12, 2);
        GameObject& walker = world.createObject("Walker to " + name);
        walker.transform().setLocalPosition(cellar);
        auto& agent = walker.addComponent<nav::NavMeshAgent>();
        agent.speed = 12;
        agent.acceleration = 40;
        agent.radius = 0.6f;
        agent.height = 3.6f;
        // The agents all start on the same point, so with avoidance on they would hinder one
        // another. With it off each run tests the mesh alone.
        agent.obstacleAvoidance = false;
        runs.push_back({name, goal, &agent});
    }
    world.frame(kFrame);
    for (auto& r : runs) EXPECT_TRUE(r.agent->setDestination(r.goal)) << r.target;

    // Floors lie 6 apart, so a height tolerance of 2.5 allows for a goal object that hangs above
    // its floor but not for an agent on the floor above or below.
    auto arrived = [](const Run& r) {
        Vec3 d = r.agent->gameObject().transform().position() - r.goal;
        return std::hypot(d.x, d.z) < 1.5f && std::abs(d.y) < 2.5f;
    };
    // Up to 5400 frames, 90 s of game time, enough for about 1080 units at speed 12. The loop ends
    // early once all the agents are at their goals in the same frame.
    for (int i = 0; i < 60 * 90; ++i) {
        world.frame(kFrame);
        bool all = true;
        for (const auto& r : runs) all = all && arrived(r);
        if (all) break;
    }
    for (const auto& r : runs) {
        Vec3 at = r.agent->gameObject().transform().position();
        EXPECT_TRUE(arrived(r)) << r.target << ": the agent stopped at " << at.x << ", " << at.y << ", " << at.z;
    }
}

// A ray straight down from each point stands in for the fall. The third point is the counterpart:
// over the roof itself the ray must stop at once, which shows the open edge is an edge.
TEST(LevelWalk, the_balcony_gap_and_the_open_roof_edge_drop_to_the_garden) {
    World world(sceneOptions());
    world.loadSceneNow("Scene");
    struct Drop {
        const char* name;
        Vec3 from;      // just over the edge, half a unit above where the player stands
        float landsAt;  // the height of what is below
        const char* groundTag;
    };
    const Drop drops[] = {
        {"off the balcony through its rail gap: a 12 high fall", {16, 12.5f, -26.6f}, 0, "grus"},
        {"off the roof's open east edge: a 24 high fall", {24.6f, 24.5f, 0}, 0, "grus"},
        {"on the roof itself", {0, 24.5f, -8}, 24, "tak"},
    };
    for (const Drop& d : drops) {
        auto hit = physics::raycast(world, d.from, Vec3(0, -1, 0), 100);
        ASSERT_TRUE(hit) << d.name;
        EXPECT_EQ(hit->collider->gameObject().tag(), d.groundTag) << d.name;
        // The start height less the ray's length is the height that was hit: 12.5 - 12.5 = 0 off
        // the balcony, 24.5 - 0.5 = 24 on the roof.
        EXPECT_NEAR(d.from.y - hit->distance, d.landsAt, 0.1f) << d.name;
    }
}

// Enemies open the doors they walk past and leave them open, and an open leaf is carved out of
// the nav mesh with an enemy's radius round it; so no open door may shut a corridor or a room.
TEST(LevelWalk, with_every_house_door_standing_open_the_enemies_still_reach_every_patrol_point_and_corridor) {
    World world(sceneOptions());
    world.loadSceneNow("Scene");
    auto& mesh = *world.system<nav::NavigationSystem>().navMesh();
    int opened = 0;
    std::vector<const nav::NavMeshObstacle*> leaves;
    std::function<void(Transform&)> open = [&](Transform& t) {
        auto* clips = t.gameObject().getComponent<anim::Animation>();
        if (auto* leaf = t.gameObject().getComponent<nav::NavMeshObstacle>(); leaf && clips) {
            // The first clip with Open in its name that play accepts is used, and the break keeps
            // a door with several such clips from being counted twice.
            for (const auto& clip : clips->clips)
                if (clip->name.find("Open") != std::string::npos && clips->play(clip->name)) {
                    ++opened;
                    leaves.push_back(leaf);
                    break;
                }
        }
        for (Transform* child : t.children()) open(*child);
    };
    for (const char* floor : {"Cellar", "Floor1", "Floor2", "Floor3", "Floor4"})
        open(world.find(std::string("Level/House/") + floor + "/Doors")->transform());
    // Without this minimum, and the one on carved leaves below, the path checks could pass in a
    // house whose doors had stayed shut.
    EXPECT_GE(opened, 20);
    for (int i = 0; i < 3 * 60; ++i) world.frame(kFrame);  // every swing is over
    int carved = 0;
    for (const auto* leaf : leaves) carved += leaf->isCarved() ? 1 : 0;
    EXPECT_GE(carved, 20) << "the open leaves are cut out of the mesh";

    std::vector<std::pair<std::string, Vec3>> goals;
    for (int i = 1; i <= 16; ++i) goals.emplace_back("krollaNav" + std::to_string(i), Vec3(0));
    for (int i = 1; i <= 9; ++i) goals.emplace_back("granpaNav" + std::to_string(i), Vec3(0));
    // Fills in the zero positions given above. It has to run before the corridor points are added,
    // since their names are only labels for messages and belong to no object.
    for (auto& [name, at] : goals) at = world.find(name)->transform().position();
    for (float x = -20; x <= 14; x += 2) {
        goals.emplace_back("the corridor of floor 2 at x " + std::to_string(static_cast<int>(x)), Vec3(x, 6, 16));
        goals.emplace_back("the corridor of floor 3 at x " + std::to_string(static_cast<int>(x)), Vec3(x, 12, 2));
    }
    const Vec3 cellar(-8, -6, -1);
    for (const auto& [name, at] : goals) {
        const std::vector<Vec3> path = nav::findPath(mesh, cellar, at);
        ASSERT_FALSE(path.empty()) << name;
        const Vec3 end = path.back();
        // A path that is not empty may still stop short, so its last point must lie within 1 of
        // the goal on the ground and 2.5 in height.
        EXPECT_TRUE(std::hypot(end.x - at.x, end.z - at.z) < 1.0f && std::abs(end.y - at.y) < 2.5f)
            << name << ": the way ends at " << end.x << ", " << end.y << ", " << end.z;
    }
}
