/*
 * Checks that physics components declared in scene JSON arrive in the world with their settings
 * and take part in the simulation. The test writes a small scene to scratch assets, loads it,
 * probes it with a ray and with component lookups, then copies one falling object and lets both
 * land. The copy is made before the first frame, so both stones start at the same height with the
 * same time to fall.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/physics/fixture.hpp"
#include "tests/support/scratch_assets.hpp"

namespace {

namespace fs = std::filesystem;
using namespace fixtures;

// Scene files declare colliders, bodies and movers, and copies made from templates work alone.
TEST(PhysicsSceneFiles, scene_data_builds_colliders_bodies_and_movers_that_copies_share) {
    support::ScratchAssets assets("physics");
    const fs::path& root = assets.root();
    assets.write("scenes/index.json", R"({"scenes": ["Test"]})");
    assets.write("scenes/Test.json", R"({"objects": [
        {"name": "floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
        {"name": "ramp", "components": [{"type": "MeshCollider", "convex": false,
            "vertices": [[0, 0, 0], [0, 1, 2], [2, 1, 2], [2, 0, 0]], "triangles": [0, 1, 2, 0, 2, 3]}]},
        {"name": "pole", "position": [5, 1, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.1, "height": 2, "direction": 1, "isTrigger": true}]},
        {"name": "Player", "position": [-5, 0.1, 0], "scale": [1.55, 1.55, 1.55], "components": [
            {"type": "CharacterController", "height": 2.55, "radius": 0.5, "center": [0, 1.275, 0],
             "slopeLimit": 50, "stepOffset": 0.09, "skinWidth": 0.08}]},
        {"name": "stone", "position": [-2, 3, 5], "components": [
            {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "mass": 0.5}]}
    ]})");
    {
        platform::World world({root, nullptr, 1});
        world.loadSceneNow("Test");
        auto& physics = world.system<physics::PhysicsWorld>();
        // The ramp rises 1 over 2 units of z, so at z = 1 its surface is at 0.5. The floor's top
        // at 0 lies under the same spot, so the ray must report the nearer hit. The point (1, 1)
        // also lies on the edge shared by the ramp's two triangles, where a gap in the seam would
        // let the ray through.
        auto hit = physics.raycast(Vec3(1, 5, 1), Vec3(0, -1, 0));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name(), "ramp");
        EXPECT_NEAR(hit->point.y, 0.5f, 1e-3);
        auto* cc = world.find("Player")->getComponent<physics::CharacterController>();
        ASSERT_TRUE(cc);
        // The object is scaled by 1.55, yet the field holds the number from the file, unscaled.
        EXPECT_FLOAT_EQ(cc->stepOffset, 0.09f);
        EXPECT_TRUE(world.find("pole")->getComponent<physics::CapsuleCollider>()->isTrigger);

        // The stone and a copy of it fall side by side and land on the floor.
        GameObject& stone = *world.find("stone");
        GameObject& copy = world.instantiate(stone, Vec3(2, 3, 5));
        EXPECT_FLOAT_EQ(copy.getComponent<physics::Rigidbody>()->mass, 0.5f);
        // 150 frames of 0.02 s are 3 s, time enough to fall from 3 and settle. A sphere of radius
        // 0.2 on a floor with its top at 0 rests with its centre at 0.2.
        for (int i = 0; i < 150; ++i) world.frame(0.02f);
        EXPECT_NEAR(stone.transform().position().y, 0.2f, 0.02f);
        EXPECT_NEAR(copy.transform().position().y, 0.2f, 0.02f);
        // The copy keeps its own x: it is simulated by itself and is not tied to the original at
        // -2.
        EXPECT_NEAR(copy.transform().position().x, 2, 0.02f);
    }
}

}  // namespace
