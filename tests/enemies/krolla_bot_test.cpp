// The old woman against the test bot in the game scene, with default settings: she opens the
// closed doors on her rounds, comes to a noise the bot makes, and catches the bot once her eye
// has him.
#include <gtest/gtest.h>

#include <memory>

#include "daycycle/playercaught.hpp"
#include "player/fpscontrollernew.hpp"
#include "tests/enemies/krolla_scene.hpp"
#include "tests/support/player_bot.hpp"

using platform::Vec3;

namespace {

class KrollaAgainstBot : public fixtures::KrollaScene {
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
};

TEST_F(KrollaAgainstBot, on_her_rounds_she_opens_the_closed_door_in_her_way) {
    bot->standAt({-20, -6, -15});  // in the start room
    const char* door = "Level/House/Floor1/Doors/door3/Door";
    ASSERT_EQ(world->find(door)->tag(), "innerdoorclosed");
    standAt({2, 0, -9}, {3, 0, -9}, &krolla().patrolPoint(1));
    krolla().number = 3;  // point 2, in the kitchen beyond the door
    krolla().newNav();
    bool stoppedAtTheDoor = false;
    for (int i = 0; i < 30 * 50 && !krolla().waypointStop; ++i) {
        step();
        stoppedAtTheDoor |= krolla().krollaSeeDoor && legs().speed == 0;
    }
    EXPECT_TRUE(stoppedAtTheDoor);
    EXPECT_EQ(world->find(door)->tag(), "innerdooropen");
    EXPECT_TRUE(krolla().waypointStop) << "she reached point 2 and waits there";
    EXPECT_LT(glm::distance(position(), krolla().patrolPoint(2).position()), 2.5f);
}

TEST_F(KrollaAgainstBot, she_hears_an_item_the_bot_drops_on_the_kitchen_floor_and_comes_to_it) {
    // She is at the far end of the ground floor, looking away.
    standAt({-16, 0, -9}, {-20, 0, -9}, &krolla().patrolPoint(3));
    bot->standAt({12, 0, -12});
    ASSERT_TRUE(bot->walkTo("Matches", 3.0f, 20));
    ASSERT_TRUE(bot->lookAt("Matches"));
    ASSERT_TRUE(bot->pickUp());
    ASSERT_TRUE(bot->drop());
    bot->seconds(1.5f);
    platform::GameObject* marker = world->find("KrollaGranpaHearObj(Clone)");
    ASSERT_NE(marker, nullptr) << "the fall on the floor is heard";
    const Vec3 noise = marker->transform().position();
    bot->standAt({-20, -6, -15});  // then he slips away to the start room, out of her sight
    bool headedThere = false;
    for (int i = 0; i < 40 * 50 && !(headedThere && glm::distance(position(), noise) < 3.0f); ++i) {
        step();
        headedThere |= krolla().target && krolla().target.get() == &marker->transform();
    }
    EXPECT_TRUE(headedThere);
    EXPECT_LT(glm::distance(position(), noise), 3.0f) << "she came to where it fell";
}

TEST_F(KrollaAgainstBot, she_sees_the_bot_in_the_hall_chases_and_catches_him) {
    bot->standAt({0, 0, -4});
    ASSERT_TRUE(bot->turnToward({0, 0, -16}));
    standAt({0, 0, -14}, {0, 0, -4}, &krolla().patrolPoint(4));  // coming up the hall toward him
    const double start = world->time().time();
    auto& caught = bot->player().require<fivedays::playerCaught>();
    while (!caught.krollaTakePlayer && world->time().time() - start < 20) step();
    EXPECT_TRUE(krolla().krollaIsFollow || krolla().playerGetCaught) << "she saw him";
    ASSERT_TRUE(caught.krollaTakePlayer) << "and caught him within 20 s";
    EXPECT_TRUE(bot->controller().playerCaught) << "he is frozen";
    bot->seconds(0.2f);
    EXPECT_FALSE(world->find("PlayerControls/JoystickParent")) << "and the stick is gone";
}

}  // namespace
