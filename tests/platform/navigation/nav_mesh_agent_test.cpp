/*
 * Agents are driven over small hand-made floors and walls, and what they report is checked against
 * where they really stand. A test sets a destination, steps the world frame by frame, then reads
 * the pending flag, the path, the remaining distance and the velocity. Setting a destination only
 * asks for a path; planning and walking happen in the frames that follow. The fixtures bake their
 * geometry before any agent exists, while the last test bakes afterwards. Coming to rest is mostly
 * judged by a squared velocity under 1e-10, which is also true before the first step, so waits
 * need a second condition or a frame beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nav_fixture.hpp"

using namespace platform;
using namespace platform::nav;
using fixtures::flatDistance;
using fixtures::GeometryBuilder;

namespace {

// A 20 x 10 room split by a wall along x = 0 that leaves a gap at its north end (z in 3..5).
Geometry roomWithWall() {
    // The wall is 0.4 thick and the gap 2 wide. From (-5, -2) to (5, -2) the way round the wall's
    // end at z = 3 is at least 6.93 + 0.4 + 6.93, about 14.3, against 10 straight through. Tests
    // use that difference to tell a real route from a straight line.
    GeometryBuilder b;
    b.floor(-10, -5, 10, 5);
    b.box({-0.2f, 0, -5}, {0.2f, 2.5f, 3});
    return b.geometry;
}

class NavAgent : public fixtures::NavTest {
protected:
    // The fixture's constructor has already set the private cache folder by the time this runs, so
    // the bake does not touch another one.
    void SetUp() override { nav().bake(roomWithWall(), BakeSettings{}); }
};

TEST_F(NavAgent, walks_around_a_wall_and_stops_within_its_stopping_distance) {
    NavMeshAgent& agent = agentAt("walker", {-5, 0, -2});
    agent.stoppingDistance = 0.5f;
    const Vec3 goal(5, 0, -2);
    ASSERT_TRUE(agent.setDestination(goal));
    // Before a frame has run the request is only queued: pending, with no path yet.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());

    frames(1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    // The straight line is 10; the way round the wall's end is much longer.
    EXPECT_GT(agent.remainingDistance(), 14.0f);

    bool crossedWall = false;
    float lastRemaining = agent.remainingDistance();
    // The check runs before each frame, and one frame has already passed. The agent must be moving
    // by now, or the wait would end at step 0 far from the goal.
    int steps = framesUntil([&] {
        Vec3 p = agent.transform().position();
        // These bounds are the wall's own footprint, so being inside them means walking through
        // it.
        if (std::abs(p.x) < 0.2f && p.z < 3.0f) crossedWall = true;
        // The game sets the same destination every step; that must not re-plan.
        agent.setDestination(goal);
        EXPECT_FALSE(agent.pathPending());
        // The 0.05 allows for small corrections on the way; a larger rise would mean the agent had
        // lost ground or changed route.
        EXPECT_LE(agent.remainingDistance(), lastRemaining + 0.05f);
        lastRemaining = agent.remainingDistance();
        return glm::dot(agent.velocity(), agent.velocity()) < 1e-10f;
    });
    // framesUntil returns its limit when the condition never holds, so 1200 means the agent was
    // still moving.
    ASSERT_LT(steps, 1200) << "never came to rest";
    EXPECT_FALSE(crossedWall);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    EXPECT_LE(flatDistance(agent.transform().position(), goal), 0.5f + 1e-3f);
    // Together with the line above, this puts the resting place between 0.3 and 0.5 from the goal,
    // so overrunning the stopping distance fails as well as halting too early.
    EXPECT_GT(flatDistance(agent.transform().position(), goal), 0.3f) << "brakes at its stopping distance";
    EXPECT_TRUE(agent.hasPath());

    // It stays at rest, arrived, frame after frame.
    frames(30);
    EXPECT_LT(glm::dot(agent.velocity(), agent.velocity()), 1e-10f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
}

TEST_F(NavAgent, reports_no_path_and_nothing_remaining_before_a_destination_is_set) {
    NavMeshAgent& agent = agentAt("idle", {-5, 0, 0});
    frames(2);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.velocity(), Vec3(0));
}

TEST_F(NavAgent, with_no_stopping_distance_ends_exactly_on_its_destination) {
    NavMeshAgent& agent = agentAt("walker", {-5, 0, 0});
    const Vec3 goal(-2, 0, 1);
    agent.setDestination(goal);
    // Velocity is zero before the first frame too; without the path check the wait would end at
    // once.
    int steps = framesUntil([&] { return agent.hasPath() && glm::dot(agent.velocity(), agent.velocity()) < 1e-10f; });
    ASSERT_LT(steps, 600);
    EXPECT_LT(flatDistance(agent.transform().position(), goal), 0.02f);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_FALSE(agent.pathPending());
}

TEST_F(NavAgent, speed_zero_brings_it_to_rest_with_or_without_avoidance) {
    // Each pass makes its own agent at the same spot and destroys it at the end, so the second
    // does not meet the first.
    for (bool avoidance : {true, false}) {
        NavMeshAgent& agent = agentAt("walker", {-5, 0, 0});
        agent.obstacleAvoidance = avoidance;
        agent.setDestination({-5, 0, 4});
        frames(20);
        ASSERT_GT(glm::length(agent.velocity()), 0.5f);
        agent.speed = 0;
        frames(60);
        Vec3 v = agent.velocity();
        // Dividing by a speed of zero would show up here as an infinite or undefined velocity.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
        EXPECT_LT(glm::dot(v, v), 1e-10f) << "avoidance " << avoidance;
        EXPECT_TRUE(agent.hasPath()) << "keeps its path while held";
        Vec3 heldAt = agent.transform().position();
        frames(10);
        // Exact equality is meant: a held agent must not creep even slightly.
        EXPECT_EQ(agent.transform().position(), heldAt);
        world.destroy(agent.gameObject());
        frames(1);
    }
}

TEST_F(NavAgent, moves_its_object_and_turns_it_toward_where_it_walks) {
    NavMeshAgent& agent = agentAt("walker", {-5, 0, -2});
    agent.angularSpeed = 360;
    agent.setDestination({-5, 0, 4});  // north, +Z
    frames(60);
    EXPECT_GT(agent.transform().position().z, -1.0f);
    // A dot product of 0.95 allows about 18 degrees off north after one second of walking.
    EXPECT_GT(glm::dot(agent.transform().forward(), Vec3(0, 0, 1)), 0.95f);

    NavMeshAgent& fixed = agentAt("fixed", {-8, 0, -2});
    fixed.updateRotation = false;
    fixed.setDestination({-8, 0, 4});
    // The rotation is taken before the first step, so any turn in the next 60 frames breaks the
    // exact comparison.
    Quat before = fixed.transform().rotation();
    frames(60);
    EXPECT_EQ(fixed.transform().rotation(), before);
}

TEST_F(NavAgent, a_destination_off_the_mesh_goes_to_the_nearest_point_on_it) {
    NavMeshAgent& agent = agentAt("walker", {-5, 0, 0});
    ASSERT_TRUE(agent.setDestination({-5, 0, 12}));  // 7 beyond the north wall of the room
    Vec3 d = agent.destination();
    EXPECT_NEAR(d.x, -5, 0.3f);
    // The room ends at z = 5, and the mesh may stop a little short of that edge, hence a range
    // from 4 to 5 rather than one value.
    EXPECT_GT(d.z, 4.0f);
    EXPECT_LE(d.z, 5.0f);
    framesUntil([&] { return agent.hasPath() && glm::dot(agent.velocity(), agent.velocity()) < 1e-10f; });
    EXPECT_LT(flatDistance(agent.transform().position(), d), 0.05f);
}

TEST_F(NavAgent, a_teleported_agent_continues_from_the_new_place) {
    NavMeshAgent& agent = agentAt("walker", {-5, 0, -2});
    const Vec3 goal(5, 0, -2);
    agent.setDestination(goal);
    frames(30);
    agent.transform().setPosition({6, 0, 2});  // game code moves the object, beyond the wall
    frames(1);
    EXPECT_LT(flatDistance(agent.transform().position(), {6, 0, 2}), 0.3f);
    // From (6, 2) to (5, -2) is about 4.1 in a straight line. A path still measured from the far
    // side of the wall would be well over 6.
    EXPECT_LT(agent.remainingDistance(), 6.0f) << "plans from where it now stands";
    framesUntil([&] { return !agent.pathPending() && glm::dot(agent.velocity(), agent.velocity()) < 1e-10f; });
    EXPECT_LT(flatDistance(agent.transform().position(), goal), 0.05f);
}

TEST_F(NavAgent, deactivate_move_activate_places_it_where_its_object_now_stands) {
    NavMeshAgent& agent = agentAt("walker", {-5, 0, -2});
    agent.setDestination({-5, 0, 4});
    frames(30);
    GameObject& obj = agent.gameObject();
    obj.setActive(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    // This is the only agent in the world, so it holds slot 0 of the crowd. The slot must be
    // freed, not just ignored.
    EXPECT_EQ(nav().crowd()->getAgent(0)->active, false);
    obj.transform().setPosition({7, 0, -3});
    frames(5);
    EXPECT_EQ(obj.transform().position(), Vec3(7, 0, -3)) << "an inactive agent does not move its object";
    obj.setActive(true);
    // Reactivation puts the agent back on the mesh at once, with no frame in between.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath()) << "a path does not survive deactivation";
    // With its old path gone, ten frames must leave it standing where the object was put.
    frames(10);
    EXPECT_LT(flatDistance(obj.transform().position(), {7, 0, -3}), 0.05f);

    // Disabling the component takes the agent off the mesh just as deactivating its object does,
    // and it then refuses destinations. Enabling it makes it accept them again straight away.
    agent.setEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({0, 0, 4}));
    agent.setEnabled(true);
    EXPECT_TRUE(agent.setDestination({7, 0, 3}));
    framesUntil([&] { return agent.hasPath() && glm::dot(agent.velocity(), agent.velocity()) < 1e-10f; });
    EXPECT_LT(flatDistance(obj.transform().position(), {7, 0, 3}), 0.05f);
}

TEST_F(NavAgent, a_destination_sliding_a_little_each_step_keeps_its_path) {
    NavMeshAgent& agent = agentAt("chaser", {-8, 0, -4});
    Vec3 target(8, 0, -4);
    agent.setDestination(target);
    frames(1);
    ASSERT_TRUE(agent.hasPath());
    int pendingFrames = 0;
    for (int i = 0; i < 120; ++i) {
        // Over 120 steps the target slides 6 in all, from z = -4 to z = 2, yet no single step may
        // put the path back to pending.
        target.z += 0.05f;  // a player walking along the far side of the wall
        agent.setDestination(target);
        if (agent.pathPending()) ++pendingFrames;
        world.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(pendingFrames, 0);
    EXPECT_TRUE(agent.hasPath());
    // The destination must follow the slides too; keeping the old path alone is not enough.
    EXPECT_LT(flatDistance(agent.destination(), target), 0.01f);
}

TEST_F(NavAgent, after_a_slid_destination_the_remaining_distance_reads_to_the_new_end_at_once) {
    // At rest short of its destination, the agent is given one less than a metre away, as a chase
    // does; the arrival test (no pending path, remaining within the stopping distance) must judge
    // the new destination in the same frame.
    struct Case {
        const char* name;
        Vec3 slide;
    };
    // An agent standing 1.5 short of this point is 2.4 from the first new goal, about 1.75 from
    // the second and 0.6 from the third. Only the last should count as arrived, so both answers
    // are covered.
    const Vec3 first(-4, 0, -2);
    for (const Case& c :
         {Case{"further on", {0.9f, 0, 0}}, Case{"to the side", {0, 0, 0.9f}}, Case{"back toward it", {-0.9f, 0, 0}}}) {
        NavMeshAgent& agent = agentAt(c.name, {-8, 0, -2});
        agent.stoppingDistance = 1.5f;
        agent.setDestination(first);
        // The path is pending until the first frame, so the zero velocity at the start does not
        // end the wait.
        ASSERT_LT(framesUntil([&] { return !agent.pathPending() && glm::length(agent.velocity()) == 0; }), 1200);
        const Vec3 next = first + c.slide;
        agent.setDestination(next);
        // No wall lies between the agent and these goals, so the straight distance is the true
        // remaining one. No frame runs between the new destination and the checks.
        const float truth = flatDistance(agent.transform().position(), next);
        EXPECT_FALSE(agent.pathPending()) << c.name;
        EXPECT_NEAR(agent.remainingDistance(), truth, 0.05f) << c.name;
        const bool arrived = !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
        EXPECT_EQ(arrived, truth <= agent.stoppingDistance) << c.name;
        // Deactivated, the agent no longer stands in the way of the next one, which walks the same
        // line.
        agent.gameObject().setActive(false);
    }
}

// Two agents walking head-on down a corridor.
class NavCrossing : public fixtures::NavTest {
protected:
    void SetUp() override {
        GeometryBuilder b;
        b.floor(-10, -1.5f, 10, 1.5f);
        nav().bake(b.geometry, BakeSettings{});
    }

    // Both agents keep to the line z = 0, so they meet head-on. The result is the smallest
    // distance between their centres seen after any frame.
    float closestApproach(bool avoidance) {
        NavMeshAgent& a = agentAt("a", {-6, 0, 0});
        NavMeshAgent& b = agentAt("b", {6, 0, 0});
        for (NavMeshAgent* agent : {&a, &b}) {
            agent->obstacleAvoidance = avoidance;
            // Two radii of 0.4 touch at 0.8 between centres. The tests ask for more than 0.7 with
            // avoidance, allowing slight overlap, and less than 0.3 without.
            agent->radius = 0.4f;
        }
        a.setDestination({6, 0, 0});
        b.setDestination({-6, 0, 0});
        float closest = 1e9f;
        for (int i = 0; i < 400; ++i) {
            world.frame(kFrame);
            closest = std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
        }
        // Both must end up past each other, so stopping face to face does not pass as keeping
        // apart.
        EXPECT_GT(a.transform().position().x, 4.0f) << "both get through";
        EXPECT_LT(b.transform().position().x, -4.0f);
        return closest;
    }
};

TEST_F(NavCrossing, agents_with_avoidance_pass_each_other) {
    EXPECT_GT(closestApproach(true), 0.7f);
}

TEST_F(NavCrossing, agents_without_avoidance_walk_into_each_other) {
    EXPECT_LT(closestApproach(false), 0.3f);
}

TEST_F(NavAgent, an_agent_far_from_the_mesh_refuses_destinations_until_moved_onto_it) {
    std::vector<std::string> messages;
    world.log().setSink([&](const std::string& m) { messages.push_back(m); });
    // The spot is above the room's floor, so only the height of 10 keeps the agent off the mesh.
    NavMeshAgent& agent = agentAt("stray", {-5, 10, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({-5, 0, 3}));
    frames(3);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    // The single message covers the agent's creation, the refused destination and three frames.
    EXPECT_EQ(messages.size(), 1u) << "reported once, not every frame";
    agent.transform().setPosition({-5, 0, 0});
    frames(2);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath()) << "the refused destination is tried again once on the mesh";
}

// A long serpentine: walls across a 60 x 10 floor, opening at alternate ends, on small tiles, so
// that a path end to end is planned over several navigation steps.
class NavMaze : public fixtures::NavTest {
protected:
    void SetUp() override {
        GeometryBuilder b;
        b.floor(-30, -5, 30, 5);
        for (int i = 0; i < 14; ++i) {
            // Walls stand every 4 units from x = -26 to x = 26. Even ones are open at z 3..5 and
            // odd ones at z -5..-3, so the way swings across the room between each pair.
            float x = -26.0f + 4.0f * static_cast<float>(i);
            if (i % 2 == 0)
                b.box({x - 0.2f, 0, -5}, {x + 0.2f, 2.5f, 3});
            else
                b.box({x - 0.2f, 0, -3}, {x + 0.2f, 2.5f, 5});
        }
        BakeSettings s;
        s.tileSize = 8;
        nav().bake(b.geometry, s);
    }
};

TEST_F(NavMaze, while_a_long_path_is_planned_it_is_pending_with_no_path_and_no_distance_yet) {
    NavMeshAgent& agent = agentAt("walker", {-28, 0, 0});
    agent.stoppingDistance = 1;
    const Vec3 goal(28, 0, 0);
    agent.setDestination(goal);
    int pendingFrames = 0;
    // The cap of 60 keeps the test from hanging if planning never finishes.
    while (agent.pathPending() && pendingFrames < 60) {
        EXPECT_FALSE(agent.hasPath());
        // With infinity as the distance, an arrival check against the stopping distance cannot
        // succeed while the path is still being planned.
        EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
        world.frame(kFrame);
        ++pendingFrames;
    }
    EXPECT_GE(pendingFrames, 2) << "planned over more than one step";
    EXPECT_LT(pendingFrames, 60);
    ASSERT_TRUE(agent.hasPath());
    // The bound is 56 from end to end plus 13 swings between neighbouring openings, each 6 deep:
    // 134 in all.
    EXPECT_GT(agent.remainingDistance(), 56.0f + 13 * 6.0f) << "the whole serpentine, not a partial path";
    // The usual limit of 1200 frames is 20 seconds, which would take nearly 7 units a second over
    // 134 units, so this wait gets 100 seconds.
    int steps = framesUntil(
        [&] {
            agent.setDestination(goal);
            EXPECT_FALSE(agent.pathPending());
            return agent.remainingDistance() <= agent.stoppingDistance &&
                   glm::dot(agent.velocity(), agent.velocity()) < 1e-10f;
        },
        6000);
    EXPECT_LT(steps, 6000);
    EXPECT_LT(flatDistance(agent.transform().position(), goal), 1.0f + 1e-3f);
}

TEST(NavAgentWithoutMesh, keeps_a_destination_until_the_mesh_is_baked) {
    // Declared before the world, the folder is removed only after the world is gone.
    fixtures::TemporaryFolder cache;
    World world;
    auto& nav = world.system<NavigationSystem>();
    nav.setCacheFolder(cache.path());
    GameObject& obj = world.createObject("early");
    obj.transform().setPosition({-5, 0, 0});
    auto& agent = obj.addComponent<NavMeshAgent>();
    // With no mesh at all the destination is accepted and stays pending, unlike that of an agent
    // too far from an existing mesh, which is refused.
    EXPECT_TRUE(agent.setDestination({-5, 0, 3}));
    EXPECT_TRUE(agent.pathPending());
    // A frame without a mesh must not drop the waiting destination.
    world.frame(1.0f / 60);
    nav.bake(roomWithWall(), BakeSettings{});
    // Baking places the waiting agent at once; its path comes with the next frame.
    EXPECT_TRUE(agent.isOnNavMesh());
    world.frame(1.0f / 60);
    EXPECT_TRUE(agent.hasPath());
}

}  // namespace
