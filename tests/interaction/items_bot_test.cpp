// The held items played through the on-screen controls by the test bot, in the game scene.
#include <gtest/gtest.h>

#include "interaction/inventorysystem.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/scene_with_bot.hpp"
#include "weapons/checkshotgun.hpp"
#include "weapons/checkslingshot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

// Takes things up as a player would: the bot walks to an item, turns to it and presses the pick-up
// button. SetUp starts the game, and each test then places the player near the things it needs
// before the bot moves. The outcome is read from two sides, the hand flags and counters of
// components on GameController and the prompts, buttons and hints visible on screen, so a count
// that changes without its display, or the reverse, fails.
class ItemsPlayed : public fixtures::SceneWithBot {
protected:
    void SetUp() override { play(11); }
    // The button and MittPrick look the same for different items; the prompt tells which one the
    // view has found, so all three must be visible together.
    bool offered(const std::string& prompt) const {
        return shown("PlayerControls/PickUpButton") && shown("PlayerControls/MittPrick") &&
               shown("ItemCanvas/ItemPrompts/" + prompt);
    }
    InventorySystem& inventory() const { return component<InventorySystem>("GameController"); }
};

TEST_F(ItemsPlayed, the_player_takes_the_shotgun_from_the_bed_loads_two_shells_and_is_refused_a_third) {
    placePlayer({0, 12, 7});  // bedroom 2
    ASSERT_TRUE(bot->walkTo("ShotgunBed", 3.5f, 20));
    ASSERT_TRUE(bot->lookAt("ShotgunBed"));
    EXPECT_TRUE(offered("shotgunText"));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_TRUE(inventory().handshotgun);
    EXPECT_TRUE(inventory().shotgunHand->activeInHierarchy()) << "in hand";
    EXPECT_TRUE(shown("ItemCanvas/shootGunButton"));
    EXPECT_FALSE(at("Items/Floor3/ShotgunBed").activeSelf()) << "the bed's shotgun is hidden, not destroyed";

    auto& shells = component<checkShotgun>("GameController");
    for (const char* shell : {"Shell1", "Shell2"}) {
        ASSERT_TRUE(bot->walkTo(shell, 2.5f, 20)) << shell;
        ASSERT_TRUE(bot->lookAt(shell, 0.5f)) << shell;
        EXPECT_TRUE(offered("ammoText")) << shell;
        ASSERT_TRUE(bot->pickUp()) << shell;
        EXPECT_EQ(world->find(shell), nullptr) << shell;
    }
    EXPECT_EQ(shells.HowMuchAmmo, 2);

    // The button can be pressed here too, so pickUp() succeeds although the shell is refused: the
    // count stays at 2 and Shell3 remains in the world.
    ASSERT_TRUE(bot->lookAt("Shell3", 0.5f));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_EQ(shells.HowMuchAmmo, 2);
    EXPECT_NE(world->find("Shell3"), nullptr);
    EXPECT_TRUE(shown("ItemCanvas/ItemHints/shotgunLoadedText"));
    EXPECT_TRUE(inventory().handshotgun);
    // The two waits close in on the limit from both sides: still up after 2.8 s, gone after 3.1 s.
    bot->seconds(2.8f);
    EXPECT_TRUE(shown("ItemCanvas/ItemHints/shotgunLoadedText"));
    bot->seconds(0.3f);
    EXPECT_FALSE(shown("ItemCanvas/ItemHints/shotgunLoadedText")) << "3 s after the hint";
}

TEST_F(ItemsPlayed, a_dropped_item_falls_in_front_of_the_player_and_can_be_taken_again) {
    placePlayer({0, 12, 7});
    ASSERT_TRUE(bot->walkTo("ShotgunBed", 3.5f, 20));
    ASSERT_TRUE(bot->lookAt("ShotgunBed"));
    ASSERT_TRUE(bot->pickUp());
    // Away from the bed, level, toward the middle of the room.
    ASSERT_TRUE(bot->lookAtPoint(bot->feet() + Vec3(0, 3.4f, -10)));

    // Read before the drop, so that the landing place is measured from where he stood and faced
    // when he let go.
    const Vec3 feet = bot->feet();
    const Vec3 ahead = bot->player().transform().forward();
    ASSERT_TRUE(bot->drop());
    EXPECT_FALSE(inventory().handshotgun);
    EXPECT_FALSE(inventory().shotgunHand->activeInHierarchy());
    EXPECT_FALSE(shown("ItemCanvas/DropButton"));
    EXPECT_FALSE(shown("ItemCanvas/shootGunButton"));
    bot->seconds(2);
    platform::GameObject* dropped = world->find("Shotgun(Clone)");
    ASSERT_NE(dropped, nullptr);
    const Vec3 lies = dropped->transform().position();
    EXPECT_NEAR(lies.y, 12, 0.5f) << "on the floor";
    // The dot product with the forward direction measures along his view alone: a gun 2 units
    // ahead and 1 to the side gives 2, one behind him a negative number.
    EXPECT_GT(glm::dot(lies - feet, ahead), 1.0f) << "in front of him";
    EXPECT_LT(glm::length(dropped->getComponent<platform::physics::Rigidbody>()->velocity), 0.05f);

    ASSERT_TRUE(bot->walkTo("Shotgun(Clone)", 1.5f, 10)) << "a step closer: it lies beyond arm's reach";
    ASSERT_TRUE(bot->lookAt("Shotgun(Clone)"));
    EXPECT_TRUE(offered("shotgunText"));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_TRUE(inventory().handshotgun);
    // The search waits one more frame, so the check does not need the copy to vanish within the
    // press itself.
    bot->frame();
    EXPECT_EQ(world->find("Shotgun(Clone)"), nullptr);
}

TEST_F(ItemsPlayed, the_player_picks_up_three_stones_and_is_refused_the_fourth_until_the_hint_goes) {
    placePlayer({-4, 0, -26});  // the front garden, by the drive
    auto& stones = component<CheckSlingshot>("GameController");
    for (const char* stone : {"Stone1", "Stone2", "Stone3"}) {
        ASSERT_TRUE(bot->walkTo(stone, 2.5f, 20)) << stone;
        ASSERT_TRUE(bot->lookAt(stone, 0.5f)) << stone;
        EXPECT_TRUE(offered("stoneText")) << stone;
        ASSERT_TRUE(bot->pickUp()) << stone;
    }
    EXPECT_EQ(stones.HowMuchStones, 3);
    // As with the third shell, the press succeeds and the refusal shows in the unchanged count,
    // the stone still lying there and the hint.
    ASSERT_TRUE(bot->lookAt("Stone4", 0.5f));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_EQ(stones.HowMuchStones, 3);
    EXPECT_NE(world->find("Stone4"), nullptr);
    EXPECT_TRUE(shown("ItemCanvas/ItemHints/CantCarryMoreText"));
    bot->seconds(3.1f);
    EXPECT_FALSE(shown("ItemCanvas/ItemHints/CantCarryMoreText"));
}

}  // namespace
