// The helpers that act on doors from outside (volumes that open or shut them, the blocking shelf,
// the revolving wall) and the remote-controlled lock, in small scenes of their own.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemyaikrolla.hpp"
#include "interaction/doorhelpers.hpp"
#include "interaction/remotelock.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/ui/button.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

class DoorHelpers : public ::testing::Test {
protected:
    // The world is given a pointer to this store, so the store is declared first and therefore
    // outlives it.
    MemorySettings store;
    World world{{FIVEDAYS_DEFAULT_ASSETS, &store, 9}};

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a tiny error in the division cannot
        // lose one: 0.1 s gives 6 frames and kFrame gives exactly 1.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.frame(kFrame);
    }
    // A door leaf with the house door's clips, in the given state.
    GameObject& leaf(const std::string& tag) {
        GameObject& door = world.createObject("Door");
        door.setTag(tag);
        auto& clips = door.addComponent<anim::Animation>();
        // Nothing may start by itself, so that a clip found playing was started by the helper
        // under test.
        clips.playAutomatically = false;
        for (const char* c : {"HouseDoorOpen", "HouseDoorClose"})
            clips.addClip(world.assets().get<anim::AnimationClip>(std::string("level/") + c));
        return door;
    }
    bool playing(GameObject& door, const char* clip) { return door.require<anim::Animation>().isPlaying(clip); }
    // A trigger volume at the origin carrying the helper.
    template <class T>
    T& volume() {
        GameObject& v = world.createObject("Volume");
        auto& box = v.addComponent<physics::BoxCollider>();
        // The box reaches from -1 to 1 on each axis, so a body at z -5 is well outside and one at
        // the origin is inside.
        box.setSize({2, 2, 2});
        box.isTrigger = true;
        return v.addComponent<T>();
    }
    // A stand-in body with this tag (and name) that walks into the volume at the origin.
    GameObject& walkIn(const std::string& tag, const std::string& name = "Walker") {
        GameObject& body = world.createObject(name);
        body.setTag(tag);
        body.transform().setPosition({0, 0, -5});
        // A kinematic body stays where the test puts it instead of falling out of the volume.
        body.addComponent<physics::Rigidbody>().isKinematic = true;
        body.addComponent<physics::BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        // Physics first has to see the body outside. The jump to the origin then counts as an
        // entry, which the next six frames deliver.
        run(0.1f);
        body.transform().setPosition({0, 0, 0});
        run(0.1f);
        return body;
    }
    // The body stays in the world after leaving, so it can be destroyed or examined by the caller.
    void walkOut(GameObject& body) {
        body.transform().setPosition({0, 0, -5});
        run(0.1f);
    }
    Handle<GameObject> krolla(bool playerHasTeddy) {
        GameObject& k = world.createObject("Krolla");
        k.addComponent<fivedays::EnemyAIKrolla>().playerHaveTeddy = playerHasTeddy;
        return &k;
    }
};

// The rows show that the old woman needs no teddy, that the old man does, and that the player does
// not burst the door even with it. An open door is left alone.
TEST_F(DoorHelpers, the_old_woman_and_the_old_man_with_the_teddy_about_burst_a_shut_door_open) {
    struct Case {
        const char* who;
        bool teddy;
        const char* doorTag;
        bool bursts;
    } cases[] = {
        {"krolla", false, "innerdoorlocked", true}, {"krolla", false, "innerdoorclosed", true},
        {"krolla", false, "innerdooropen", false},  {"granpa", false, "innerdoorclosed", false},
        {"granpa", true, "innerdoorlocked", true},  {"Player", true, "innerdoorlocked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.who << (c.teddy ? " with the teddy about, " : ", ") << c.doorTag);
        GameObject& door = leaf(c.doorTag);
        auto& helper = volume<fivedays::playerTeddyDoorOpen>();
        // The handles are set before the body walks in, because the helper acts on entry.
        helper.krolla = krolla(c.teddy);
        helper.door = &door;
        GameObject& body = walkIn(c.who);
        EXPECT_EQ(playing(door, "HouseDoorOpen"), c.bursts);
        EXPECT_EQ(door.tag(), c.bursts ? "innerdooropen" : c.doorTag);
        world.destroy(body);
        world.destroy(helper.gameObject());
        world.destroy(door);
        // A frame lets the destruction take effect, so the next row does not meet the old door,
        // volume or body at the same spot.
        run(kFrame);
    }
}

TEST_F(DoorHelpers, the_security_door_shuts_behind_an_enemy_that_leaves_its_volume_and_the_player_clears_the_landing) {
    GameObject& door = leaf("innerdoorOpen");
    GameObject& landing = world.createObject("Landar");
    auto& helper = volume<fivedays::closeSecDoor>();
    helper.securityDoor = &door;
    helper.landarTrigger = &landing;
    GameObject& player = walkIn("Player");
    // The player's entry alone hides the landing object. The door reacts to an enemy's exit
    // instead, which is why both directions are checked for both visitors.
    EXPECT_FALSE(landing.activeSelf());
    walkOut(player);
    EXPECT_FALSE(playing(door, "HouseDoorClose")) << "the player leaves it as it is";

    GameObject& enemy = walkIn("granpa");
    EXPECT_FALSE(playing(door, "HouseDoorClose")) << "not while he is in it";
    walkOut(enemy);
    EXPECT_TRUE(playing(door, "HouseDoorClose"));

    // The closing clip from the first enemy would still count as playing, so it is stopped before
    // the shut door is tried.
    door.require<anim::Animation>().stop();
    door.setTag("innerdoorclosed");
    walkOut(walkIn("krolla"));
    EXPECT_FALSE(playing(door, "HouseDoorClose")) << "a shut door stays shut";
}

TEST_F(DoorHelpers, the_shelf_blocks_the_door_while_it_stands_there_and_sticks_once_pushed_away) {
    GameObject& door = leaf("innerdoorclosed");
    auto& member = door.addComponent<fivedays::OpenCloseDoors>();
    auto& helper = volume<fivedays::HyllaBlockDoor>();
    helper.door = &door;
    // This body has the same tag as the shelf below and differs in name, so it is the name Hylla
    // that makes a body block the door.
    GameObject& other = walkIn("Untagged", "Box");
    EXPECT_EQ(door.tag(), "innerdoorclosed") << "only the shelf blocks";
    walkOut(other);

    GameObject& shelf = walkIn("Untagged", "Hylla");
    helper.hylla = &shelf;
    // The shelf becomes movable here so that the later check can tell that the helper made it
    // kinematic again. Gravity is off so that it does not drop out of the volume by itself.
    shelf.require<physics::Rigidbody>().isKinematic = false;
    shelf.require<physics::Rigidbody>().useGravity = false;
    run(0.1f);
    EXPECT_EQ(door.tag(), "innerdoorlocked");
    walkOut(shelf);
    EXPECT_EQ(door.tag(), "innerdoorclosed");
    EXPECT_TRUE(shelf.require<physics::Rigidbody>().isKinematic) << "it can no longer be pushed";

    // The flag and the tag are set together, so that the door counts as open by either of them.
    member.DoorOpen = true;
    door.setTag("innerdooropen");
    // Neither entering nor leaving may change the tag of an open door. Leaving matters too, since
    // it turned the locked tag back to closed above.
    GameObject& again = walkIn("Untagged", "Hylla");
    EXPECT_EQ(door.tag(), "innerdooropen") << "an open door is not blocked";
    walkOut(again);
    EXPECT_EQ(door.tag(), "innerdooropen");
}

TEST_F(DoorHelpers, the_revolving_wall_turns_once_per_press_and_can_turn_again_after_twelve_seconds) {
    GameObject& wall = world.createObject("SnurrDoor");
    auto& clips = wall.addComponent<anim::Animation>();
    clips.playAutomatically = false;
    clips.addClip(world.assets().get<anim::AnimationClip>("fixtures/snurrDoorAnim"));
    GameObject& sound = world.createObject("SnurrLjud");
    sound.setActive(false);
    auto& turner = world.createObject("Turner").addComponent<fivedays::snurrDoorControll>();
    turner.snurrDoor = &wall;
    // The sound object starts hidden and is shown a second into the turn, so its visibility tells
    // how far the turn has come.
    turner.snurrDoorLjud = &sound;

    turner.playerClickButton();
    run(kFrame);
    EXPECT_TRUE(clips.isPlaying("snurrDoorAnim"));
    EXPECT_FALSE(sound.activeSelf());
    run(1);
    EXPECT_TRUE(sound.activeSelf()) << "a second into the turn";
    // The clip is stopped by hand, otherwise a restart by the second press could not be told from
    // the first turn still playing.
    clips.stop();
    turner.playerClickButton();
    run(kFrame);
    EXPECT_FALSE(clips.isPlaying("snurrDoorAnim")) << "a press while it turns does nothing";
    // About 12.03 s have now passed since the first press but only about 11 s since the second.
    // The turn could not have ended yet if the second press had restarted the wait.
    run(11);
    EXPECT_FALSE(turner.doorSnurrar);
    EXPECT_FALSE(sound.activeSelf());
    turner.playerClickButton();
    run(kFrame);
    EXPECT_TRUE(clips.isPlaying("snurrDoorAnim"));
}

TEST_F(DoorHelpers, the_remote_opens_the_lock_only_from_near_it_and_otherwise_asks_to_get_closer_for_three_seconds) {
    GameObject& canvasButton = world.createObject("RemoteButton");
    auto& button = canvasButton.addComponent<ui::Button>();
    // The lock's trigger volume decides what counts as near. It stays empty for the first two
    // clicks and holds the player for the last two.
    auto& lock = volume<fivedays::remoteLocktrigger>();
    GameObject& door = world.createObject("SmallDoor");
    door.setTag("smalldoorLocked");
    GameObject& lamp = world.createObject("Lamp");
    lamp.addComponent<render::MeshRenderer>();
    GameObject& text = world.createObject("GetCloser");
    text.setActive(false);
    auto& timer = world.createObject("TextHolder").addComponent<fivedays::remoteTextScript>();
    timer.needToGetCloserText = &text;
    auto& remote = world.createObject("Remote").addComponent<fivedays::UseRemote>();
    remote.btn1 = &canvasButton;
    remote.doorLock = &lock.gameObject();
    remote.remoteTextHolder = &timer.gameObject();
    remote.needToGetCloserText = &text;
    remote.door = &door;
    remote.lamp = &lamp;
    // The remaining handles all get plain objects, because the remote only switches these on or
    // off.
    for (auto* o : {&remote.doorLockCollider, &remote.lockSound, &remote.doorLockOpen, &remote.doorLockClosed})
        *o = &world.createObject("Part");
    remote.lockSound->setActive(false);
    remote.doorLockOpen->setActive(false);
    // The components get a frame to start before the first click.
    run(kFrame);

    button.click();
    EXPECT_TRUE(text.activeSelf());
    EXPECT_EQ(door.tag(), "smalldoorLocked");
    run(2);
    button.click();  // shown again: the 3 s start over
    // This is 4.9 s after the first click and 2.9 s after the second, so the text would be gone if
    // the wait had not started over. The next 0.2 s take it to 3.1 s.
    run(2.9f);
    EXPECT_TRUE(text.activeSelf());
    run(0.2f);
    EXPECT_FALSE(text.activeSelf());

    walkIn("Player");
    button.click();
    // No frame runs between the click and these checks, so the unlocking has to happen within the
    // click itself.
    EXPECT_TRUE(remote.doorUnlocked);
    EXPECT_EQ(door.tag(), "smalldoorClosed") << "an ordinary closed small door now";
    EXPECT_TRUE(remote.doorLockOpen->activeSelf());
    EXPECT_FALSE(remote.doorLockClosed->activeSelf());
    EXPECT_FALSE(remote.doorLockCollider->activeSelf());
    EXPECT_TRUE(remote.lockSound->activeSelf());
    EXPECT_EQ(lamp.require<render::MeshRenderer>().material(0).color(), Color(0, 1, 0, 1));
    // Unlocking again would set the tag back to smalldoorClosed, so an open tag that survives the
    // click shows that the remote is spent.
    door.setTag("smalldoorOpen");
    button.click();
    EXPECT_EQ(door.tag(), "smalldoorOpen") << "once unlocked the remote does nothing";
}

}  // namespace
