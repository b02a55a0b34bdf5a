/*
 * Checks how a HeadLookAt component turns a head bone toward a target: eased over frames, held
 * within a maximum angle, and undone when it is switched off. The fixture hangs the head 1.6 above
 * a body and uses a camera as the target. Each test places the target and sets up the component
 * before running world frames, then judges the result by the bone's forward direction alone.
 */
#include "platform/animation/head_look_at.hpp"

#include <gtest/gtest.h>

#include "platform/scene/world.hpp"

using namespace platform;
using anim::HeadLookAt;

namespace {

class HeadLookAtTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& body = world.createObject("Krolla");
        head = &world.createObject("Head", &body.transform());
        head->transform().setLocalPosition({0, 1.6f, 0});
        target = &world.createObject("Main Camera");
        motor = &body.addComponent<HeadLookAt>();
        motor->bone = &head->transform();
        motor->target = &target->transform();
    }
    // Degrees between where the head faces and the point; 0 means it looks straight at it.
    float headingTo(const Vec3& point) const {
        return math::angleBetween(head->transform().forward(), point - head->transform().position());
    }
    World world;
    GameObject* head = nullptr;
    GameObject* target = nullptr;
    HeadLookAt* motor = nullptr;
};

TEST_F(HeadLookAtTest, turns_the_bone_toward_the_target_gradually_then_fully) {
    target->transform().setPosition({3, 1.6f, 3});  // 45 degrees to the right
    motor->smoothing = 5;
    world.frame(0.1f);
    float first = headingTo(target->transform().position());
    EXPECT_GT(first, 5);  // eased, not snapped
    EXPECT_LT(first, 44);
    for (int i = 0; i < 60; ++i) world.frame(0.1f);
    EXPECT_NEAR(headingTo(target->transform().position()), 0, 0.1f);
}

TEST_F(HeadLookAtTest, never_turns_further_than_its_limit) {
    target->transform().setPosition({0, 1.6f, -5});  // straight behind
    // Without smoothing a single frame reaches the final pose, here 70 of the 180 degrees to the
    // target.
    motor->smoothing = 0;
    motor->maxAngle = 70;
    world.frame(0.1f);
    EXPECT_NEAR(math::angleBetween(head->transform().forward(), Vec3(0, 0, 1)), 70, 0.1f);
}

TEST_F(HeadLookAtTest, switched_off_it_gives_the_bone_back_its_own_pose) {
    target->transform().setPosition({3, 1.6f, 3});
    motor->smoothing = 0;
    world.frame(0.1f);
    EXPECT_NEAR(headingTo(target->transform().position()), 0, 0.1f);
    motor->setEnabled(false);
    // No frame has run since the switch, so disabling must itself restore the pose; the next frame
    // shows that it stays.
    EXPECT_NEAR(math::angleBetween(head->transform().forward(), Vec3(0, 0, 1)), 0, 0.1f);
    world.frame(0.1f);
    EXPECT_NEAR(math::angleBetween(head->transform().forward(), Vec3(0, 0, 1)), 0, 0.1f);
}

}  // namespace
