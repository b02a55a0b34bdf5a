// The doors of the game scene, played by the test bot through the open button: every kind the
// button drives opens and shuts with its sounds, and a locked door only rattles, once per press.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interaction/timeddoors.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scene_with_bot.hpp"

using platform::GameObject;
using platform::Vec3;

namespace {

// Works real doors and drawers of the game scene through the open button and reads the outcome
// from state tags, sound counts and hints. The bot has to look at a leaf before it presses,
// because the button acts on what is in view. Sound counts run from the start of the scene, so a
// test compares them with an earlier count or relies on the sound not having played yet. The old
// woman is sent away first so that she cannot disturb the play.
class DoorsInScene : public fixtures::SceneWithBot {
protected:
    void SetUp() override {
        play(3);
        sendTheOldWomanAway();
    }
    // Where the player looks at a leaf, wherever it has moved: a door's panel in its middle, a
    // drawer at its front (the middle of a low drawer hides behind its front from above).
    Vec3 aimAt(const std::string& leaf) {
        platform::Transform& t = world->find(leaf)->transform();
        // The position is read anew for each look, because an opened leaf has moved away from
        // where it was first aimed at.
        return t.gameObject().name() == "Drawer" ? t.position() : t.find("Panel")->position();
    }
    int played(const char* clip) { return world->system<platform::audio::AudioSystem>().timesPlayed(clip); }
    std::string stateOf(const std::string& path) {
        GameObject* o = world->find(path);
        // A missing leaf gives a readable text that fails the comparison, instead of a null
        // pointer that would crash the test.
        return o ? o->tag() : "(gone)";
    }
};

TEST_F(DoorsInScene, every_kind_of_door_and_drawer_opens_and_shuts_with_the_button_and_is_heard) {
    struct Fixture {
        const char* kind;
        const char* leaf;   // the moving part that carries the state tag
        Vec3 standAt;       // feet
        const char* open;   // its tag once open
        const char* sound;  // what the opening sounds like
    };
    // Each kind has its own word for open. The closed tag is not listed, since it is read from the
    // scene before the first press.
    const Fixture fixtures[] = {
        {"house door", "Level/House/Floor1/Doors/door3/Door", {6, 0, -10}, "innerdooropen", "door_creak"},
        {"kitchen drawer",
         "Level/House/Furniture/KitchenCounter/loda7/Drawer",
         {14, 0, -12.5f},
         "drawerUte",
         "drawer_out"},
        {"small drawer",
         "Level/House/Furniture/BedsideTable1/loda1/Drawer",
         {-16.5f, 6, -13.6f},
         "drawerLitenUte",
         "drawer_out"},
        {"hall drawer", "Level/House/Furniture/HallDresser/loda5/Drawer", {-3, 0, -14}, "drawerHallUte", "drawer_out"},
        {"old drawer", "Level/House/Furniture/StorageDresser/loda15/Drawer", {20, -6, 13}, "lodaoldute", "drawer_out"},
        {"left cupboard door",
         "Level/House/Furniture/closetDoor2Cupboard/closetDoor2/Door",
         {11, 0, -13},
         "luckalopen",
         "cupboard_creak"},
        {"right cupboard door",
         "Level/House/Furniture/closetDoor11Cupboard/closetDoor11/Door",
         {12.5f, 0, -13},
         "luckaropen",
         "cupboard_creak"},
        {"wardrobe", "Level/House/Furniture/garderob2/Door", {-17.2f, 6, -3.5f}, "gardeopen", "door_creak"},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.kind);
        const std::string closed = stateOf(f.leaf);
        placePlayer(f.standAt);
        ASSERT_TRUE(bot->lookAtPoint(aimAt(f.leaf)));
        // Several rows share a sound, such as drawer_out, so the count is taken just before the
        // press and must rise by exactly one.
        const int before = played(f.sound);
        ASSERT_TRUE(bot->press("OpenDoorButton")) << "the button shows at the closed " << f.kind;
        // The tag changes with the movement of the leaf, so the leaf gets 1.2 s before its state
        // is read.
        bot->seconds(1.2f);
        EXPECT_EQ(stateOf(f.leaf), f.open);
        EXPECT_EQ(played(f.sound), before + 1);
        ASSERT_TRUE(bot->lookAtPoint(aimAt(f.leaf)));
        ASSERT_TRUE(bot->press("OpenDoorButton")) << "the button shows at the open " << f.kind;
        bot->seconds(1.2f);
        // Comparing with the tag read at the start shows that the leaf went through a full round
        // and can be opened again.
        EXPECT_EQ(stateOf(f.leaf), closed);
    }
}

TEST_F(DoorsInScene, the_locked_cell_door_stops_the_player_and_rattles_once_per_press) {
    const char* leaf = "Level/House/Cellar/Doors/cellardoor1/CellarDoor";
    ASSERT_TRUE(bot->walkToPoint({-18, -6, -9}, 0.5f, 30));
    ASSERT_TRUE(bot->lookAtPoint({-18, -3.5f, -6}));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    // The player keeps looking at the door for 2 s after the press. A press that was not used up
    // would make it rattle again and raise the count above one.
    bot->seconds(2);
    EXPECT_EQ(played("door_locked"), 1) << "one rattle, however long the door stays under the ray";
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    bot->seconds(1);
    EXPECT_EQ(played("door_locked"), 2);
    EXPECT_EQ(stateOf(leaf), "innerdoorlocked");
    // The door stands at z -6 and he pushes towards it from about z -9, so stopping short of -6.3
    // means it held.
    bot->push({0, 1});
    bot->seconds(2);
    bot->releaseStick();
    EXPECT_LT(bot->feet().z, -6.3f) << "the shut door holds the player in the start room";
}

TEST_F(DoorsInScene, a_blocked_door_rattles_and_says_what_is_wrong_the_first_time) {
    // The tag is changed by hand to turn the locked cell door into a blocked one.
    world->find("Level/House/Cellar/Doors/cellardoor1/CellarDoor")->setTag("innerdoorblocked");
    GameObject& hint = world->find("ItemCanvas")->transform().find("ItemHints/somethingBlockinDoorText")->gameObject();
    ASSERT_TRUE(bot->walkToPoint({-18, -6, -9}, 0.5f, 30));
    ASSERT_TRUE(bot->lookAtPoint({-18, -3.5f, -6}));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    // One frame is enough for the hint to appear, and it is checked before its 3 s run out.
    bot->frame();
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(played("door_locked"), 1);
    bot->seconds(3.2f);
    EXPECT_FALSE(hint.activeSelf()) << "hints go 3 s after the last one";
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    bot->seconds(1);
    // The second press still rattles, so the missing hint below is not due to a press that failed
    // to reach the door.
    EXPECT_EQ(played("door_locked"), 2);
    EXPECT_FALSE(hint.activeSelf()) << "said once";
}

}  // namespace
