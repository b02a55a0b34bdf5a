/*
 * Checks the rotation conventions, the parent and child arithmetic of Transform, the seeded random
 * generator and rounding. The expected values are worked out by hand from a world where forward is
 * +Z, yaw turns about Y and angles are in degrees, except for rotateTowards, which takes radians.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.hpp"

using namespace platform;

namespace {

// Compares each component on its own, since results that pass through rotations carry small
// rounding errors.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, angles_read_back_in_0_to_360_and_compose_yaw_pitch_roll) {
    // Includes negative angles, a yaw just below the full turn and a pitch near straight down. An
    // input such as -10 must come back within 0 to 360, so the angles cannot simply be compared
    // with the input.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -90, 0}, {80, 270, 5}, {0, 359.5f, 0}, {350, 180, 90}};
    for (const Vec3& e : cases) {
        Vec3 back = math::toEuler(math::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the representation.
        EXPECT_LT(math::angleBetween(math::fromEuler(back), math::fromEuler(e)), 0.01f)
            << e.x << " " << e.y << " " << e.z;
    }
    // A quarter turn of yaw takes forward, +Z, to +X.
    expectNear(math::fromEuler({0, 90, 0}) * math::forward(), {1, 0, 0});
    expectNear(math::fromEuler({90, 0, 0}) * math::forward(), {0, -1, 0});  // positive pitch looks down
}

TEST(TransformTest, parenting_keeps_the_world_pose_and_points_convert_both_ways) {
    World world;
    GameObject& parent = world.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = world.createObject("c");
    child.transform().setPosition({10, 0, 5});
    child.transform().setParent(&parent.transform());
    expectNear(child.transform().position(), {10, 0, 5});
    // The child lies 5 along world +Z from the parent. With the parent turned by 90 degrees, world
    // +Z is its local -X, and its scale of 2 halves the distance: 5 / 2 = 2.5.
    expectNear(child.transform().localPosition(), {-2.5f, 0, 0});
    // Scale, then rotation, then position: one unit forward becomes 2, turns to +X and is added to
    // x = 10, giving 12.
    expectNear(parent.transform().transformPoint({0, 0, 1}), {12, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction ignores scale and position, so its length stays 1.
    expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
    // The step is not multiplied by the object's own scale of 2: x goes from 10 to 11, and the
    // child moves by the same amount.
    parent.transform().translate({0, 0, 1});  // local forward is world +X
    expectNear(child.transform().position(), {11, 0, 5});
    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {11, 0, 5});
    // Without a parent the child is a root again, placed last in the list.
    EXPECT_EQ(world.roots().back(), &child);
}

TEST(TransformTest, look_at_and_rotate_towards) {
    World world;
    Transform& t = world.createObject("eye").transform();
    t.lookAt({0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    // The limit of 45 degrees is half of the quarter turn from +Z to +X, so both components are
    // the square root of one half.
    Vec3 turned = math::rotateTowards({0, 0, 1}, {1, 0, 0}, 45 * math::kDegToRad, 0);
    expectNear(turned, {0.70710677f, 0, 0.70710677f});
    // Ten radians is far more than the angle between the two; the turn stops at the target and
    // does not go past it.
    expectNear(math::rotateTowards({0, 0, 1}, {1, 0, 0}, 10, 0), {1, 0, 0});
}

TEST(RandomTest, ranges_include_and_exclude_their_bounds_as_documented_and_repeat_with_a_seed) {
    // Two generators with one seed; b repeats each call of a so that their sequences can be
    // compared.
    Random a(42), b(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // For integers the upper bound is left out, so only 0, 1 and 2 may appear; the float range
        // below may reach its upper bound.
        int v = a.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        sawLow |= v == 0;
        EXPECT_EQ(v, b.range(0, 3));
        float f = a.range(2.0f, 2.5f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 2.5f);
        // The result is unused, but the call must stay: without the same draws in the same order,
        // b would fall out of step with a and the next comparison would fail.
        b.range(2.0f, 2.5f);
        EXPECT_LE(glm::length(a.insideUnitCircle()), 1.0f);
        b.insideUnitCircle();
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(1.0f, 1.0f), 1.0f);
}

TEST(Rounding, halves_go_to_even) {
    EXPECT_EQ(math::roundHalfToEven(2.5f), 2.0f);
    EXPECT_EQ(math::roundHalfToEven(3.5f), 4.0f);
    // Halfway between -1 and 0, the even neighbour is 0. The comparison treats both zeros as
    // equal, so the sign is not checked.
    EXPECT_EQ(math::roundHalfToEven(-0.5f), -0.0f);
}

}  // namespace
