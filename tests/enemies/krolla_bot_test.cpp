// The old woman against the test bot in the game scene, with default settings: she opens the
// closed doors on her rounds, comes to a noise the bot makes, and catches the bot once her eye
// has him.
#include <gtest/gtest.h>

#include <memory>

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
    void placeBot(const Vec3& feet) {
        const Vec3 offset = bot->player().transform().position() - bot->feet();
        bot->player().transform().setPosition(feet + offset + Vec3(0, 0.05f, 0));
        bot->seconds(0.3f);
    }
};

TEST_F(KrollaAgainstBot, on_her_rounds_she_opens_the_closed_door_in_her_way) {
    placeBot({-20, -6, -15});  // in the start room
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

}  // namespace
