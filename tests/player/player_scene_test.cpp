// The player in the game scene, played through the on-screen controls by the test bot.
#include <gtest/gtest.h>

#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/animation.hpp"
#include "platform/scene/world.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "tests/support/scene_with_bot.hpp"

using platform::Vec3;

namespace {

// Every test begins with the state SetUp leaves and reads its results mostly from the controller's
// public flags and the height of the feet.
class PlayerInScene : public fixtures::SceneWithBot {
protected:
    // The player starts on the floor beside the start bed.
    void SetUp() override {
        play(3);
        sendTheOldWomanAway();
        placePlayer({-18, -6, -12});
        // The first test reads the feet height and PlayerIsGrounded with no wait of its own, so
        // the player has to be settled on the floor by the end of this half second.
        bot->seconds(0.5f);
    }
    fivedays::FPSControllerNEW& controller() { return bot->controller(); }
    // Walks up to a shut door, faces it and opens it with the open button; true once it is open.
    bool openWithButton(const std::string& leaf, const Vec3& approach) {
        platform::GameObject* door = world->find(leaf);
        if (!door || !bot->walkToPoint(approach, 0.5f, 60)) return false;
        // The bot aims at the leaf's parent, not at the leaf itself. The || stops at a failed
        // turn, so the button is pressed only after the turn has succeeded.
        if (!bot->turnToward(door->transform().parent()->position(), 1) || !bot->press("OpenDoorButton")) return false;
        bot->seconds(0.6f);
        return door->tag() == "innerdooropen";
    }
    // Walks straight ahead toward `toward` until the player lands somewhere below.
    void walkOffToward(const Vec3& toward) {
        // A failed assertion returns from this helper alone, so the calling test still goes on to
        // its own checks.
        ASSERT_TRUE(bot->turnToward(toward));
        const float startY = bot->feet().y;
        bot->push({0, 1});
        for (int i = 0; i < 60 * 6; ++i) {
            bot->frame();
            // The player is still grounded while he walks to the edge, so the flag alone would end
            // the loop too early. Asking for a drop of more than 2 units prevents that: from a
            // balcony at 12, ground counts only below 10. Without a landing the loop gives up
            // after 360 frames.
            if (bot->feet().y < startY - 2 && controller().PlayerIsGrounded) break;
        }
        bot->releaseStick();
        bot->frame();
    }
};

TEST_F(PlayerInScene, the_player_stands_on_the_cellar_floor_and_walks_with_the_stick) {
    EXPECT_NEAR(bot->feet().y, -6, 0.2f);
    EXPECT_TRUE(controller().PlayerIsGrounded);
    const Vec3 from = bot->feet();
    bot->push({0, 1});
    bot->seconds(0.5f);
    EXPECT_NEAR(glm::length(bot->feet() - from), 3, 0.3f) << "6 units per second";
    EXPECT_TRUE(
        bot->player().transform().find("CameraPivot")->gameObject().getComponent<fivedays::Footsteps>()->isWalking);
}

TEST_F(PlayerInScene, the_bot_walks_from_the_start_bed_out_of_the_front_door_opening_the_doors_with_the_button) {
    // The two cellar doors are unlocked for the walk.
    for (const char* leaf :
         {"Level/House/Cellar/Doors/cellardoor1/CellarDoor", "Level/House/Cellar/Doors/cellardoor2/Door"})
        world->find(leaf)->setTag("innerdoorclosed");
    ASSERT_TRUE(bot->walkTo("StartBed", 3.5f, 10)) << "starts beside the bed";
    // The doors come in the order of the route, which climbs from the cellar at y -6 to the ground
    // floor at y 0 between the second and the third. EXPECT records a door that fails and lets the
    // walk go on to the next.
    EXPECT_TRUE(openWithButton("Level/House/Cellar/Doors/cellardoor1/CellarDoor", {-18, -6, -9}));
    EXPECT_TRUE(openWithButton("Level/House/Cellar/Doors/cellardoor2/Door", {-22, -6, 0.5f}));
    EXPECT_TRUE(openWithButton("Level/House/Floor1/Doors/door2/Door", {-11.5f, 0, -9}));
    EXPECT_TRUE(openWithButton("Level/House/Floor1/Doors/door1/Door", {0, 0, -14}));
    EXPECT_TRUE(bot->walkToPoint({0, 0, -22}, 1.5f, 30))
        << "stopped at " << bot->feet().x << ", " << bot->feet().y << ", " << bot->feet().z << " after "
        << bot->walkSeconds() << " s";
    EXPECT_NEAR(bot->feet().y, 0, 0.3f) << "on the ground floor";
    EXPECT_FALSE(controller().playerLandHard);
    EXPECT_FALSE(controller().playerCaught);
}

TEST_F(PlayerInScene, stepping_off_the_balcony_lands_hard_in_the_garden) {
    placePlayer({16.8f, 12, -22});
    ASSERT_NEAR(bot->feet().y, 12, 0.2f);
    // With x kept at 16.8, the aim from z -22 to z -40 leads him straight out, for a fall of about
    // 12 units.
    walkOffToward({16.8f, 12, -40});
    EXPECT_NEAR(bot->feet().y, 0, 0.3f);
    EXPECT_TRUE(controller().playerLandHard);
    EXPECT_FALSE(controller().playerCaught);
    bot->seconds(3.6f);
    EXPECT_FALSE(controller().playerLandHard) << "up again after the recovery";
    EXPECT_EQ(controller().forwardSpeed, 6);
}

TEST_F(PlayerInScene, a_thumb_held_on_the_stick_through_a_hard_landing_walks_on_when_the_recovery_ends) {
    placePlayer({16.8f, 12, -22});
    ASSERT_TRUE(bot->turnToward({16.8f, 12, -40}));
    bot->push({0, 1});  // and the thumb stays where it is from here on
    // walkOffToward would not do here, because it releases the stick after the landing. This loop
    // just waits for the hard landing and leaves the push in force.
    for (int i = 0; i < 60 * 6 && !controller().playerLandHard; ++i) bot->frame();
    ASSERT_TRUE(controller().playerLandHard);
    bot->seconds(3.6f);
    ASSERT_FALSE(controller().playerLandHard);
    // Measured from after the recovery, so the 3 units (0.5 s at 6 per second) owe nothing to the
    // earlier walk or fall.
    const Vec3 from = bot->feet();
    bot->seconds(0.5f);
    EXPECT_NEAR(glm::length(bot->feet() - from), 3, 0.4f) << "full speed ahead, with no new touch";
}

TEST_F(PlayerInScene, wading_into_the_moat_sets_the_enemies_and_the_moat_monster_on_the_player) {
    auto& krolla = world->find("KrollaParent")->require<fivedays::EnemyAIKrolla>();
    auto& granpa = world->find("GranpaParent")->require<fivedays::EnemyAIGrandpa>();
    auto& monster = world->find("MoatMonsterParent")->require<fivedays::MoatMonsterControls>();
    // All three must be calm beforehand, or the checks at the end could pass without the wading
    // having done anything.
    ASSERT_FALSE(krolla.monsterGetPlayer || granpa.monsterGetPlayer || monster.huntPlayer);
    placePlayer({0, -1.4f, -56});
    bot->push({0, 1});
    bot->seconds(0.3f);
    bot->releaseStick();
    EXPECT_TRUE(krolla.monsterGetPlayer);
    EXPECT_TRUE(granpa.monsterGetPlayer);
    EXPECT_TRUE(monster.huntPlayer);
}

TEST_F(PlayerInScene, falling_from_the_roof_is_deadly) {
    // A deadly fall ends the hunt music of the look the game is in.
    auto& hunt = world->find("DaySounds/HuntMusic")->require<fivedays::fadeUpDownKrollaHunt>();
    // Both flags are raised by hand so that the last check can show the fall clearing them.
    hunt.krollaHunting = hunt.grandpaHunting = true;
    // The start is at 24, twice the balcony's 12, a fall that leaves playerCaught false.
    placePlayer({21, 24, 0});
    ASSERT_NEAR(bot->feet().y, 24, 0.2f);
    walkOffToward({40, 24, 0});
    EXPECT_LT(bot->feet().y, 0.5f);
    EXPECT_TRUE(controller().playerCaught);
    EXPECT_TRUE(bot->player().getComponent<fivedays::playerCaught>()->playerFallDead);
    EXPECT_NE(world->find("PlayerRagdoll(Clone)"), nullptr);
    EXPECT_FALSE(hunt.krollaHunting || hunt.grandpaHunting);
}

}  // namespace
