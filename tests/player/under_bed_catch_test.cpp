// Hiding under a bed from the old woman in the game scene: one who chased the player into the
// bed finds him there and the day ends, one who did not see him crawl in walks on.
#include <gtest/gtest.h>

#include <memory>

#include "daycycle/startnewday.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "platform/ui/image.hpp"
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
    void placeBot(const Vec3& feet) {
        const Vec3 offset = bot->player().transform().position() - bot->feet();
        bot->player().transform().setPosition(feet + offset + Vec3(0, 0.05f, 0));
        bot->seconds(0.3f);
    }
    int dayCount() { return world->find("GameController")->require<fivedays::StartNewDay>().DayCounter; }
    float blackness() { return world->find("DayCanvas/BlackScreen")->require<platform::ui::Image>().fadeAlpha(); }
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

TEST_F(UnderBed, seen_diving_under_a_bed_he_is_found_there_the_day_ends_and_day_two_opens_in_bed) {
    // He has picked his way out of the start room (no eye reports him while its door is locked)
    // and stands in bedroom 1; she comes in at the far end, on her way to the bed, and sees him.
    world->find("Level/House/Cellar/Doors/cellardoor1/CellarDoor")->setTag("innerdooropen");
    placeBot({-12, 6, -9});
    standAt({-6, 6, -5}, bot->feet(), krolla().bedtargetTemp1.get());
    for (int i = 0; i < 3 * 50 && !krolla().krollaIsFollow; ++i) step();
    ASSERT_TRUE(krolla().krollaIsFollow) << "she sees him and gives chase";

    const Vec3 bedSide = world->find("Level/House/Furniture/Bed1/playerPosition")->transform().position();
    ASSERT_TRUE(bot->walkToPoint(bedSide, 0.3f, 10));
    ASSERT_TRUE(bot->press("BedButton1")) << "the bed's hide button shows beside it";
    bot->frame();
    ASSERT_FALSE(bot->player().activeSelf()) << "he lies under the bed";
    ASSERT_EQ(dayCount(), 1);

    float lookedAt = -1;
    for (int i = 0; i < 20 * 50 && lookedAt < 0; ++i) {
        step();
        if (krolla().krollaLookUnderBed) lookedAt = world->time().time();
    }
    ASSERT_GE(lookedAt, 0) << "she looks under the bed";
    // The view stays under the bed while the screen goes black.
    while (world->time().time() < lookedAt + 1.9 + kStep) step();
    EXPECT_GT(blackness(), 0.99f);
    EXPECT_TRUE(at("HidingPlaces", "Bed1Hiding/UnderBed1").activeSelf());
    EXPECT_FALSE(bot->player().activeSelf());

    while (dayCount() == 1 && world->time().time() < lookedAt + 8) step();
    ASSERT_EQ(dayCount(), 2) << "the next day opens";
    EXPECT_NEAR(world->time().time() - lookedAt, 1.7 + 2 + 3 + 0.1, 4 * kStep) << "at most a step late per wait";
    EXPECT_FALSE(at("HidingPlaces", "Bed1Hiding/UnderBed1").activeSelf()) << "out from under the bed";
    EXPECT_FALSE(at("PlayerControls", "AllBedButtons/BedButton1").require<fivedays::bedButton>().PlayerHiding);

    // Day 2 hands the controls back to him in bed, and she starts out afresh.
    for (int i = 0; i < 20 * 50 && !world->find("PlayerControls/JoystickParent"); ++i) step();
    ASSERT_TRUE(world->find("PlayerControls/JoystickParent")) << "day 2 gives the controls back";
    const Vec3 inBed = world->find("Level/Places/PlayerSpawnPosition_1")->transform().position();
    EXPECT_LT(glm::distance(bot->player().transform().position(), inBed), 0.5f) << "he wakes in bed";
    EXPECT_TRUE(krolla().enabled());
    EXPECT_FALSE(krolla().krollaLookUnderBed);
    EXPECT_FALSE(krolla().playerHidingUnderBed);
    EXPECT_FALSE(krolla().playerGetCaught);

    auto& button = at("PlayerControls", "AllBedButtons/BedButton1");
    button.setActive(true);  // as the bed's volume shows it when he comes back to the bed
    EXPECT_TRUE(button.require<platform::ui::Image>().sprite == button.require<fivedays::bedButton>().hideTexture)
        << "the button offers to hide, not to come out";
}

}  // namespace
