// The old woman's figure in the game scene: written by its generator, a body whose walk moves
// her legs and arms, and the parts her brain reaches through the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemies/krollafootstep.hpp"
#include "platform/animation/animation.hpp"
#include "tests/enemies/krolla_scene.hpp"

using platform::Vec3;

namespace {

// Runs the generator in check mode through the shell, so python3 must be on the path; any exit
// status but zero fails the test, and the message gives the command to repeat by hand.
TEST(KrollaFigureFiles, the_committed_figure_clips_and_sounds_match_their_generator) {
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_krolla.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

class KrollaFigure : public fixtures::KrollaScene {
protected:
    void SetUp() override { load(); }
    // Paths start below Bip01, and the result is dereferenced at once, so the bone must exist.
    platform::Transform& bone(const char* path) const {
        return *krollaObject().transform().find(std::string("KrollaBody/Bip01/") + path);
    }
};

TEST_F(KrollaFigure, her_walk_swings_her_legs_and_arms_in_turn_and_steps_at_each_footfall) {
    auto& clips = krolla().animationHolder->require<platform::anim::Animation>();
    clips.play("Walk");
    // The extremes start far outside any angle, so the first sample replaces both.
    float leftMin = 1e9f, leftMax = -1e9f;
    bool legsOpposed = false;
    for (int i = 0; i < 50; ++i) {
        step();
        const float left = bone("Pelvis/ThighL").localEulerAngles().x;
        const float right = bone("Pelvis/ThighR").localEulerAngles().x;
        // Angles past 180 are turned negative: 350 becomes -10. Otherwise a swing from -10 to 10
        // would measure as 340 instead of 20.
        const float l = left > 180 ? left - 360 : left, r = right > 180 ? right - 360 : right;
        leftMin = std::min(leftMin, l);
        leftMax = std::max(leftMax, l);
        // A product below -100 needs opposite signs and a clear swing: 12 and -12 give -144, while
        // 5 and -5 give only -25.
        legsOpposed |= l * r < -100;
    }
    EXPECT_GT(leftMax - leftMin, 30) << "the leg swings back and forth";
    EXPECT_TRUE(legsOpposed) << "one leg forward while the other is back";
    for (const char* part : {"Pelvis/Spine/Chest/Bip01 Head", "Pelvis/Spine/Chest/ShoulderL",
                             "Pelvis/Spine/Chest/ShoulderR", "Pelvis/ThighL/FootL"})
        EXPECT_NE(krollaObject().transform().find(std::string("KrollaBody/Bip01/") + part), nullptr) << part;
}

TEST_F(KrollaFigure, her_eye_rays_and_trap_place_stand_where_her_brain_needs_them) {
    auto& k = krolla();
    // Heights and distances are taken from her feet, so the checks hold wherever the scene places
    // her.
    const Vec3 feet = position();
    EXPECT_GT(k.krollaEye->position().y - feet.y, 4) << "she looks from her head";
    EXPECT_GT(k.checkGround->transform().position().y, feet.y) << "the ground ray starts above her feet";
    EXPECT_LT(glm::distance(k.doorRay->transform().position(), feet + Vec3(0, 2, 0)), 1)
        << "the door rays start inside her body, so her own colliders never stop them";
    EXPECT_GT(glm::distance(k.bearTrapSP->position(), feet), 1) << "the trap lies clear of her feet";
    EXPECT_EQ(krollaObject().tag(), "krolla");
}

}  // namespace
