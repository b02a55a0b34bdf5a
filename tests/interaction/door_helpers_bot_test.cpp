// The revolving wall, the remote-locked small door and the prison cell, played by the test bot
// through the on-screen controls in the game scene.
#include <gtest/gtest.h>

#include "interaction/doorhelpers.hpp"
#include "interaction/prisondooropenclose.hpp"
#include "interaction/remotelock.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "tests/support/scene_with_bot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

// Plays three door puzzles from start to end in the full game scene, using the on-screen buttons
// and the stick as a player would. Each test places the player, has the bot walk and press, lets
// game time pass, and then reads tags, flags and visibility. The steps within a test build on each
// other, so a failed walk or press mostly ends the test through an ASSERT. Where a door should
// block, the player's position after pushing against it is the proof.
class DoorHelpersPlayed : public fixtures::SceneWithBot {
protected:
    void SetUp() override { play(5); }
    // Pushes straight ahead without steering, so the distance covered shows whether something
    // stands in the way. The stick is released and 0.2 s pass before the caller reads the
    // position.
    void walkStraight(float seconds) {
        bot->push({0, 1});
        bot->seconds(seconds);
        bot->releaseStick();
        bot->seconds(0.2f);
    }
};

TEST_F(DoorHelpersPlayed, the_revolving_wall_turns_on_its_button_and_lets_him_through_to_the_bathroom) {
    const std::string wall = "Fixtures/Floor3/RevolvingWall";
    auto& turn = component<snurrDoorControll>(wall + "/SnurrDoorControll");
    placePlayer({-11, 12, -8.2f});
    EXPECT_FALSE(shown("FixtureCanvas/SnurrDoorButton")) << "out of reach, no button";
    ASSERT_TRUE(bot->walkToPoint({-6.5f, 12, -8.2f}, 0.3f, 10));
    ASSERT_TRUE(bot->turnToward({0, 12, -8.2f}, 1));
    walkStraight(0.6f);
    // He set out from about x -6.5 towards larger x, so staying below -4.2 means the wall stopped
    // him. The same walk after the turn has started must take him beyond -2.5.
    EXPECT_LT(bot->feet().x, -4.2f) << "the wall stands shut";

    ASSERT_TRUE(bot->press("SnurrDoorButton"));
    bot->frame();
    EXPECT_TRUE(turn.doorSnurrar);
    bot->seconds(1.2f);
    EXPECT_TRUE(shown(wall + "/SnurrDoorLjud")) << "it grinds from its second second";
    EXPECT_TRUE(bot->press("SnurrDoorButton")) << "a second press while it turns";
    bot->seconds(2.3f);
    ASSERT_TRUE(bot->turnToward({0, 12, -8.2f}, 1));
    walkStraight(1.0f);
    EXPECT_GT(bot->feet().x, -2.5f) << "past the wall, in the bathroom";

    // With the waits of 1.2 and 2.3 s and the 1.2 s of the walk, at least 13.7 s have passed since
    // the first press, which is more than the 12 s turn.
    bot->seconds(9);
    EXPECT_FALSE(turn.doorSnurrar) << "one turn, 12 s, whatever was pressed meanwhile";
    EXPECT_FALSE(shown(wall + "/SnurrDoorLjud"));
    ASSERT_TRUE(bot->walkToPoint({-2, 12, -8.2f}, 0.5f, 10));
    EXPECT_TRUE(shown("FixtureCanvas/SnurrDoorButton")) << "it can be turned from this side too";
}

TEST_F(DoorHelpersPlayed, the_remote_says_get_closer_from_across_the_hall_and_unlocks_the_small_door_from_before_it) {
    const std::string lock = "Fixtures/Cellar/RemoteLock";
    const std::string door = lock + "/RemoteSmallDoor/Door";
    placePlayer({-5, -6, -1});
    // The press in the hall must leave this tag alone, so it is checked both before and after.
    ASSERT_EQ(at(door).tag(), "smalldoorLocked");
    ASSERT_TRUE(bot->press("RemoteButton")) << "the remote's button shows in the hall";
    bot->frame();
    EXPECT_TRUE(shown("FixtureCanvas/needToGetCloserText"));
    EXPECT_EQ(at(door).tag(), "smalldoorLocked");
    bot->seconds(3.2f);
    EXPECT_FALSE(shown("FixtureCanvas/needToGetCloserText")) << "the text goes after 3 s";

    // This spot is close enough to the lock for the same button to unlock the door instead of
    // showing the text.
    ASSERT_TRUE(bot->walkToPoint({3, -6, 2.2f}, 0.5f, 20));
    ASSERT_TRUE(bot->press("RemoteButton"));
    bot->frame();
    EXPECT_EQ(at(door).tag(), "smalldoorClosed");
    EXPECT_TRUE(component<UseRemote>(lock + "/RemoteControl").doorUnlocked);
    EXPECT_TRUE(shown(lock + "/DoorLockOpen"));
    EXPECT_FALSE(shown(lock + "/DoorLockClosed"));
    EXPECT_FALSE(shown(lock + "/DoorLockCollider"));
    // The lamp turns green as the sign that the lock is open.
    EXPECT_EQ(at(lock + "/RemoteLamp").require<platform::render::Renderer>().material(0).color(),
              (platform::Color{0, 1, 0, 1}));

    // Unlocked, the open button opens it and he walks into the coffin room.
    ASSERT_TRUE(bot->lookAtPoint({2.5f, -3.5f, 4}));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    bot->seconds(1.3f);
    EXPECT_EQ(at(door).tag(), "smalldoorOpen");
    ASSERT_TRUE(bot->walkToPoint({3.5f, -6, 9}, 0.8f, 20));
}

TEST_F(DoorHelpersPlayed, the_prison_cell_shuts_behind_him_and_falls_loose_once_both_pins_are_out) {
    const std::string cell = "Fixtures/Cellar/PrisonCell";
    auto& prison = component<prisonDoorOpenClose>(cell + "/PrisonDoor");
    placePlayer({-8, -6, 0});
    ASSERT_TRUE(bot->walkToPoint({-5, -6, 11}, 0.8f, 20)) << "at " << bot->feet().x << ", " << bot->feet().z;
    // Walking in is enough to set the door off, with no button pressed. The wait gives it time to
    // shut and take its locked tag.
    bot->seconds(2.5f);
    ASSERT_EQ(at(cell + "/PrisonDoor").tag(), "prisondoorlocked") << "the door shut behind him";
    EXPECT_EQ(at(cell + "/Sprint1").tag(), "sprint1");
    EXPECT_EQ(at(cell + "/Sprint2").tag(), "sprint2");
    EXPECT_FALSE(bot->walkToPoint({-8, -6, 0}, 0.8f, 6)) << "locked in";
    // The cell lies at larger z and the hall at z 0, so this shows that he is still on the inner
    // side after trying to leave.
    EXPECT_GT(bot->feet().z, 4.2f);

    ASSERT_TRUE(bot->walkToPoint({-8.8f, -6, 6.5f}, 0.4f, 10));
    ASSERT_TRUE(bot->lookAt("Sprint1", 0.5f));
    ASSERT_TRUE(bot->press("OpenDoorButton")) << "the open button pulls a pin";
    // The pin needs time to come out before its flag is set, so the checks wait 1.8 s after each
    // press.
    bot->seconds(1.8f);
    EXPECT_TRUE(prison.sprint1Bort);
    EXPECT_FALSE(prison.doorFree) << "one pin still holds it";
    EXPECT_EQ(at(cell + "/PrisonDoor").tag(), "prisondoorlocked");

    ASSERT_TRUE(bot->lookAt("Sprint2", 0.5f));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    bot->seconds(1.8f);
    EXPECT_TRUE(prison.sprint2Bort);
    EXPECT_TRUE(prison.doorFree);
    // The door is free as soon as the second pin is out, but it gets a further wait before it is
    // expected to have come loose and lost its tag.
    bot->seconds(2.5f);
    EXPECT_FALSE(at(cell + "/PrisonDoor").require<platform::physics::Rigidbody>().isKinematic) << "it falls";
    EXPECT_EQ(at(cell + "/PrisonDoor").tag(), "Untagged");
    bot->seconds(16);
    // The prison reference belongs to a component on this door, so it must not be used from here
    // on.
    EXPECT_EQ(world->find(cell + "/PrisonDoor"), nullptr) << "gone 15 s after it fell";
    EXPECT_TRUE(bot->walkToPoint({-8, -6, 0}, 0.8f, 20)) << "out of the cell";
}

}  // namespace
