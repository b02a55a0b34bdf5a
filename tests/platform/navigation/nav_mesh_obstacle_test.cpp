#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "nav_fixture.hpp"
#include "platform/scene/field_codec.hpp"
#include "platform/scene/registry.hpp"

using namespace platform;
using namespace platform::nav;
using fixtures::flatDistance;
using fixtures::GeometryBuilder;

namespace {

// Two rooms either side of a wall along x = 0, joined by a doorway (z in -1..1) and, far round,
// an opening at the wall's north end (z in 2..5).
Geometry roomsWithDoorway() {
    GeometryBuilder b;
    b.floor(-10, -5, 10, 5);
    b.box({-0.2f, 0, -5}, {0.2f, 2.5f, -1});
    b.box({-0.2f, 0, 1}, {0.2f, 2.5f, 2});
    return b.geometry;
}

class NavObstacle : public fixtures::NavTest {
protected:
    void SetUp() override { nav().bake(roomsWithDoorway(), BakeSettings{}); }

    NavMeshObstacle& door(ObstacleShape shape = ObstacleShape::Box) {
        GameObject& obj = world.createObject("Innerdoor");
        obj.transform().setPosition({0, 0, 0});
        auto& o = obj.addComponent<NavMeshObstacle>();
        o.shape = shape;
        o.center = {0, 1, 0};
        o.size = {1, 2, 2.4f};
        return o;
    }
    // Length of the way from west to east right now, as an agent plans it.
    float wayAcross() {
        NavMeshAgent& probe = agentAt("probe", {-5, 0, 0});
        probe.setDestination({5, 0, 0});
        frames(1);
        float length = probe.hasPath() ? probe.remainingDistance() : -1;
        world.destroy(probe.gameObject());
        frames(1);
        return length;
    }
};

TEST_F(NavObstacle, a_carving_door_forces_a_detour_and_removing_it_reopens_the_way) {
    EXPECT_NEAR(wayAcross(), 10.0f, 0.2f);
    NavMeshObstacle& obstacle = door();
    EXPECT_NEAR(wayAcross(), 10.0f, 0.2f) << "without carving it changes nothing";

    obstacle.carving = true;
    EXPECT_GT(wayAcross(), 11.0f) << "round by the north opening";
    EXPECT_TRUE(obstacle.isCarved());
    EXPECT_FALSE(nav().samplePosition({0, 0, 0}, 0.3f)) << "the doorway is cut out of the mesh";

    obstacle.carving = false;
    EXPECT_NEAR(wayAcross(), 10.0f, 0.2f);
    EXPECT_FALSE(obstacle.isCarved());
}

TEST_F(NavObstacle, disabling_or_deactivating_a_carving_obstacle_lifts_it) {
    NavMeshObstacle& obstacle = door(ObstacleShape::Capsule);
    obstacle.carving = true;
    EXPECT_GT(wayAcross(), 11.0f);
    obstacle.setEnabled(false);
    EXPECT_NEAR(wayAcross(), 10.0f, 0.2f);
    obstacle.setEnabled(true);
    EXPECT_GT(wayAcross(), 11.0f);
    obstacle.gameObject().setActive(false);
    EXPECT_NEAR(wayAcross(), 10.0f, 0.2f);
    obstacle.gameObject().setActive(true);
    world.destroy(obstacle.gameObject());
    frames(1);  // destruction takes effect at the end of the frame
    EXPECT_NEAR(wayAcross(), 10.0f, 0.2f);
}

TEST_F(NavObstacle, a_walking_agent_replans_round_a_door_that_closes_in_front_of_it) {
    NavMeshAgent& agent = agentAt("krolla", {-5, 0, 0});
    agent.setDestination({5, 0, 0});
    frames(30);
    NavMeshObstacle& obstacle = door();
    obstacle.carving = true;
    bool wentThroughDoorway = false;
    int steps = framesUntil([&] {
        Vec3 p = agent.transform().position();
        if (std::abs(p.x) < 0.3f && std::abs(p.z) < 1.0f) wentThroughDoorway = true;
        return agent.hasPath() && glm::dot(agent.velocity(), agent.velocity()) < 1e-10f;
    });
    EXPECT_LT(steps, 1200);
    EXPECT_FALSE(wentThroughDoorway);
    EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavObstacle, a_box_turns_with_its_object_and_is_carved_again_when_moved) {
    NavMeshObstacle& obstacle = door();
    // A thin panel along x, north of the doorway: out of the way.
    obstacle.center = {0, 1, 2.5f};
    obstacle.size = {6, 2, 0.4f};
    obstacle.carving = true;
    EXPECT_NEAR(wayAcross(), 10.0f, 0.3f);
    // Turned a quarter round, it stands along z east of the doorway: the way goes round it.
    obstacle.transform().setEulerAngles({0, 90, 0});
    EXPECT_GT(wayAcross(), 11.0f);
    obstacle.transform().setPosition({0, 0, -30});  // taken far off the mesh
    EXPECT_NEAR(wayAcross(), 10.0f, 0.3f);
}

TEST_F(NavObstacle, carves_its_footprint_grown_by_the_agent_radius_turned_the_right_way) {
    GameObject& obj = world.createObject("panel");
    obj.transform().setPosition({-5, 0, 0});
    obj.transform().setEulerAngles({0, 30, 0});
    auto& panel = obj.addComponent<NavMeshObstacle>();
    panel.center = {0, 1, 0};
    panel.size = {6, 2, 0.4f};
    panel.carving = true;
    frames(1);
    // Walkable right there (the mesh lies up to a cell height above the floor).
    auto walkable = [&](Vec3 p) {
        auto hit = nav().samplePosition(p, 0.3f);
        return hit && flatDistance(hit->position, p) < 0.02f;
    };
    const Vec3 at(-5, 0, 0);
    // Turned 30 degrees about +Y, the panel's +X end lies toward -Z.
    const Vec3 alongPanel(std::cos(0.5236f) * 2.5f, 0, -std::sin(0.5236f) * 2.5f);
    EXPECT_FALSE(walkable(at + alongPanel));
    EXPECT_FALSE(walkable(at - alongPanel));
    EXPECT_TRUE(walkable(at + Vec3(alongPanel.x, 0, -alongPanel.z)));
    // 0.2 of panel and 0.5 of agent radius either side of its axis are cut out; 1.2 off is not.
    const Vec3 across(std::sin(0.5236f), 0, std::cos(0.5236f));
    EXPECT_FALSE(walkable(at + across * 0.6f));
    EXPECT_TRUE(walkable(at + across * 1.2f));
}

TEST(NavObstacleField, shape_reads_box_or_capsule_from_scene_data) {
    const ComponentType* type = Registry::instance().find("NavMeshObstacle");
    ASSERT_TRUE(type);
    const FieldInfo* field = type->field("shape");
    ASSERT_TRUE(field);
    World world;
    auto& obstacle = world.createObject("o").addComponent<NavMeshObstacle>();
    LoadContext ctx;
    ctx.file = "Scene.level.json";
    ctx.objectPath = "o";
    ctx.component = "NavMeshObstacle";
    ctx.field = "shape";
    field->read(obstacle, "capsule", ctx);
    EXPECT_EQ(obstacle.shape, ObstacleShape::Capsule);
    field->read(obstacle, "box", ctx);
    EXPECT_EQ(obstacle.shape, ObstacleShape::Box);
    EXPECT_THROW(field->read(obstacle, "sphere", ctx), SceneError);
    EXPECT_THROW(field->read(obstacle, 1, ctx), SceneError);
}

}  // namespace
