// Hiding under a bed from the old woman in the game scene: one who chased the player into the
// bed finds him there, one who did not see him crawl in walks on.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/enemyaigrandpa.hpp"
#include "player/bedbutton.hpp"
#include "player/bedeyes.hpp"
#include "player/camerafollowexample.hpp"
#include "tests/enemies/krolla_scene.hpp"
#include "tests/support/player_bot.hpp"

using platform::Vec3;

namespace {

class UnderBed : public fixtures::KrollaScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;

    void SetUp() override {
        load(7);
        bot = std::make_unique<bots::PlayerBot>(*world);
    }
    void TearDown() override {
        bot.reset();
        KrollaScene::TearDown();
    }
    platform::GameObject& at(const std::string& root, const std::string& rest) {
        platform::GameObject* r = world->find(root);
        platform::Transform* t = r ? r->transform().find(rest) : nullptr;
        if (!t) throw std::runtime_error("no " + root + "/" + rest);
        return t->gameObject();
    }
    platform::GameObject& bedCam() { return at("HidingPlaces", "Bed1Hiding/UnderBed1/BedCam1"); }
    // The player beside bed 1 and the old woman across the bedroom, out on a chase after him.
    void chasedToBed1() {
        const Vec3 by = world->find("Level/House/Furniture/Bed1/playerPosition")->transform().position();
        const Vec3 offset = bot->player().transform().position() - bot->feet();
        bot->player().transform().setPosition(by - Vec3(0, 1.2f, 0) + offset + Vec3(0, 0.05f, 0));
        bot->seconds(0.3f);
        standAt({-8, 6, -6}, by, &krolla().patrolPoint(1));
    }
    float degreesFromViewTo(const Vec3& point) {
        Vec3 to = point - bedCam().transform().position();
        Vec3 forward = bedCam().transform().forward();
        to.y = forward.y = 0;
        return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(to), glm::normalize(forward)), -1.0f, 1.0f)));
    }
};

TEST_F(
    UnderBed,
    the_old_woman_who_chased_the_player_under_a_bed_stands_at_it_looks_under_after_three_seconds_and_the_view_turns_to_her) {
    chasedToBed1();
    krolla().seePlayer = true;  // her eye has him as he dives under the bed
    step();
    ASSERT_TRUE(krolla().krollaIsFollow);
    ASSERT_TRUE(bot->press("BedButton1"));
    krolla().seePlayer = true;
    step();

    float lookedAfter = -1, standingSince = -1;
    for (int i = 0; i < 25 * 50 && lookedAfter < 0; ++i) {
        step();
        const float t = i * kStep;
        const bool atBed = glm::distance(position(), krolla().bedtargetTemp1->position()) < 4;
        if (atBed && standingSince < 0) standingSince = t;
        if (krolla().krollaLookUnderBed) lookedAfter = t;
    }
    ASSERT_GE(lookedAfter, 0) << "she looks under the bed";
    ASSERT_GE(standingSince, 0);
    EXPECT_NEAR(lookedAfter - standingSince, 3, 0.3f) << "after 3 s at the bed";
    EXPECT_TRUE(krolla().playerGetCaught);
    EXPECT_TRUE(world->roots().size() > 0 && !at("PlayerControls", "AllBedButtons").activeSelf())
        << "no way out from under the bed any more";

    const auto& view = bedCam().require<fivedays::bedEyes>();
    EXPECT_TRUE(view.lookAtKrolla);
    seconds(2);
    EXPECT_FALSE(view.playerStopscript->enabled()) << "the look pad no longer turns the view";
    EXPECT_LT(degreesFromViewTo(position()), 5) << "the view has turned to her";
}

TEST_F(UnderBed, an_old_woman_who_did_not_see_the_player_hide_walks_past_the_bed) {
    chasedToBed1();
    ASSERT_TRUE(bot->press("BedButton1"));
    ASSERT_TRUE(krolla().playerHidingUnderBed);
    // She goes on with her round; nothing tells her he is there.
    for (int i = 0; i < 20 * 50; ++i) {
        step();
        ASSERT_FALSE(krolla().krollaLookUnderBed) << "at " << i * kStep << " s";
    }
    EXPECT_FALSE(krolla().krollaIsFollow);
    EXPECT_FALSE(krolla().playerGetCaught);
    EXPECT_TRUE(at("PlayerControls", "AllBedButtons/BedButton1").activeSelf()) << "he can come out again";
}

}  // namespace
