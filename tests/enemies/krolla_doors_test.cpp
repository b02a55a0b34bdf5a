// The doors in the old woman's way, row by row of what her door rays find: a closed house door
// she opens after 2 s, a locked one she rattles and forces at 4 s, the locked doors she leaves
// alone, a locked door that will not give (she turns away at 10 s), and a wardrobe she only opens
// on a hidden player she has lost sight of. Practice and "old man only" switch all of it off.
#include <gtest/gtest.h>

#include <string>

#include "enemies/krollafootstep.hpp"
#include "menu/fadeupdownteddymusic.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/navigation/nav_mesh_obstacle.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/render/renderer.hpp"
#include "tests/enemies/krolla_scene.hpp"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr const char* kDoor3 = "Level/House/Floor1/Doors/door3/Door";  // hall to kitchen, facing east
constexpr Vec3 kBeforeDoor3{5, 0, -9};
constexpr Vec3 kHall{0, 0, -10};

class KrollaDoors : public fixtures::KrollaScene {
protected:
    void SetUp() override {
        load();
        if (auto* eye = krollaObject().transform().find("KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/KrollaEyes"))
            eye->gameObject().setActive(false);
        placePlayer({-20, -6, -15});
    }
    GameObject& door(const char* path) const { return *world->find(path); }
    // A place to head for, beyond what stands in her way.
    platform::Transform& goal(const Vec3& at) {
        GameObject& g = world->createObject("Goal");
        g.transform().setPosition(at);
        return g.transform();
    }
    // A door leaf of our own: solid, tagged, with a clip player that knows none of the clips.
    GameObject& fakeDoor(const char* tag, const Vec3& centre) {
        GameObject& d = world->createObject("FakeDoor");
        d.setTag(tag);
        d.transform().setPosition(centre);
        d.addComponent<platform::physics::BoxCollider>().setSize({3, 4.8f, 0.15f});
        d.addComponent<platform::anim::Animation>();
        step();
        return d;
    }
    int played(const char* clip) const { return world->system<platform::audio::AudioSystem>().timesPlayed(clip); }
};

TEST_F(KrollaDoors, a_closed_house_door_stops_her_for_two_seconds_and_she_opens_it) {
    standAt(kBeforeDoor3, kBeforeDoor3 + Vec3(1, 0, 0), &goal({14, 0, -9}));
    seconds(0.5f);
    EXPECT_TRUE(krolla().krollaSeeDoor);
    EXPECT_FLOAT_EQ(legs().speed, 0) << "she stops";
    seconds(1.3f);
    EXPECT_EQ(door(kDoor3).tag(), "innerdoorclosed");
    seconds(1);
    EXPECT_EQ(door(kDoor3).tag(), "innerdooropen") << "opened at 2 s";
    seconds(4);
    EXPECT_GT(position().x, 9) << "and she walks through";
    EXPECT_FLOAT_EQ(legs().speed, krolla().walkSpeed);
}

TEST_F(KrollaDoors, a_locked_house_door_rattles_for_two_seconds_and_gives_at_four) {
    door(kDoor3).setTag("innerdoorlocked");
    const int rattles = played("door_locked");
    standAt(kBeforeDoor3, kBeforeDoor3 + Vec3(1, 0, 0), &goal({14, 0, -9}));
    seconds(2.2f);
    EXPECT_TRUE(krolla().krollaSeeLockedDoor);
    EXPECT_GT(played("door_locked"), rattles) << "she rattles it";
    seconds(1.5f);
    EXPECT_EQ(door(kDoor3).tag(), "innerdoorlocked");
    seconds(1);
    EXPECT_EQ(door(kDoor3).tag(), "innerdooropen") << "forced at 4 s";
}

TEST_F(KrollaDoors, the_start_room_door_is_left_locked) {
    const char* cellarDoor = "Level/House/Cellar/Doors/cellardoor1/CellarDoor";
    const int rattles = played("door_locked");
    const Vec3 before{-18, -6, -3};
    standAt(before, before + Vec3(0, 0, -1), &goal({-18, -6, -10}));
    seconds(5);
    EXPECT_FALSE(krolla().krollaSeeLockedDoor);
    EXPECT_FALSE(krolla().krollaSeeDoor);
    EXPECT_EQ(played("door_locked"), rattles);
    EXPECT_EQ(door(cellarDoor).tag(), "innerdoorlocked");
}

TEST_F(KrollaDoors, a_locked_door_that_does_not_give_turns_her_away_at_ten_seconds) {
    // The start room's doorway, its own door swung open, barred by a locked leaf that opens for
    // nobody and cuts the way through.
    door("Level/House/Cellar/Doors/cellardoor1/CellarDoor").require<platform::anim::Animation>().play("HouseDoorOpen");
    seconds(1);
    GameObject& bar = fakeDoor("innerdoorlocked", {-18, -3.6f, -6});
    auto& hole = bar.addComponent<platform::nav::NavMeshObstacle>();
    hole.size = {3, 4.8f, 0.6f};
    hole.carving = true;
    const Vec3 before{-18, -6, -3};
    standAt(before, before + Vec3(0, 0, -1), &goal({-18, -6, -10}));
    seconds(9.5f);
    EXPECT_TRUE(krolla().krollaSeeLockedDoor);
    EXPECT_EQ(krolla().target->gameObject().name(), "Goal");
    int steps = 0;
    while (krolla().krollaSeeLockedDoor && steps < 50) {
        step();
        ++steps;
    }
    EXPECT_NEAR(steps * kStep, 0.5f, 0.1f) << "she gives up at 10 s";
    EXPECT_TRUE(krolla().stopSeeLockedDoor) << "and ignores locked doors for a moment";
    EXPECT_NE(krolla().target->gameObject().name(), "Goal") << "she goes to a new patrol point";
}

TEST_F(KrollaDoors, she_opens_a_wardrobe_only_on_a_hidden_player_she_has_lost) {
    fakeDoor("gardeclosed", kHall + Vec3(0, 2.4f, 2.4f));
    standAt(kHall, kHall + Vec3(0, 0, 1), &goal(kHall + Vec3(0, 0, 8)));
    seconds(0.5f);  // a step short of it
    EXPECT_TRUE(krolla().krollaSeeDoor);
    EXPECT_GT(legs().speed, 0) << "on her rounds a wardrobe does not stop her";
    EXPECT_FLOAT_EQ(krolla().seeClosedDoorTimer, 0);

    standAt(kHall, kHall + Vec3(0, 0, 1), &goal(kHall + Vec3(0, 0, 8)));
    krolla().seePlayer = true;
    step();
    krolla().seePlayer = false;
    krolla().playerHiding = true;
    seconds(1.5f);
    EXPECT_FLOAT_EQ(legs().speed, 0);
    EXPECT_GT(krolla().seeClosedDoorTimer, 1.4f);
    EXPECT_TRUE(krolla().seePlayerTimer) << "the lose-sight clock runs meanwhile";
    seconds(0.6f);
    EXPECT_LT(krolla().seeClosedDoorTimer, 0.2f) << "opened at 2 s, the clock starts again";
}

// Practice and "the old man only": she neither stops at doors nor drops traps, the teddy does not
// turn her, and her steps are silent.
class KrollaSitsOut : public KrollaDoors, public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    void SetUp() override {
        store.setInt(GetParam().first, GetParam().second);
        KrollaDoors::SetUp();
    }
};

TEST_P(KrollaSitsOut, doors_traps_teddy_and_footsteps_are_off) {
    standAt(kBeforeDoor3, kBeforeDoor3 + Vec3(1, 0, 0), &goal({14, 0, -9}));
    seconds(1);
    EXPECT_FALSE(krolla().krollaSeeDoor);
    EXPECT_FLOAT_EQ(krolla().seeClosedDoorTimer, 0);

    krolla().startTimerSearch = krolla().KrollaSearching = true;
    krolla().timerSearch = 7.9f;
    seconds(16);
    EXPECT_FALSE(krolla().startTimerSearch);
    EXPECT_FALSE(exists("BearTrap(Clone)"));

    const platform::Color eyes =
        krolla().krollaEyeColor->require<platform::render::Renderer>().sharedMaterial(0)->color();
    krolla().playerHaveTeddy = true;
    seconds(0.5f);
    EXPECT_EQ(krolla().krollaEyeColor->require<platform::render::Renderer>().sharedMaterial(0)->color(), eyes);
    EXPECT_FALSE(krolla().teddyMusicHolder->require<fivedays::fadeUpDownTeddyMusic>().startFade);
    EXPECT_FALSE(krolla().krollaIsFollow);

    auto& steps = krolla().animationHolder->require<fivedays::KrollaFootstep>();
    const int before = played("footstep_floor_1") + played("footstep_floor_2") + played("footstep_floor_3");
    steps.walkFloor = true;
    steps.step();
    seconds(0.1f);
    EXPECT_EQ(played("footstep_floor_1") + played("footstep_floor_2") + played("footstep_floor_3"), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, KrollaSitsOut,
                         ::testing::Values(std::pair{fivedays::keys::DifficultyData, 4},
                                           std::pair{fivedays::keys::krollagrampsboth, 2}),
                         [](const auto& mode) { return mode.index == 0 ? "practice" : "old_man_only"; });

TEST_F(KrollaDoors, in_normal_play_the_teddy_reddens_her_eyes_and_her_steps_sound) {
    krolla().playerHaveTeddy = true;
    seconds(0.2f);
    EXPECT_EQ(krolla().krollaEyeColor->require<platform::render::Renderer>().material(0).color(),
              fivedays::EnemyAIKrolla::kRedEyes);
    EXPECT_TRUE(krolla().teddyMusicHolder->require<fivedays::fadeUpDownTeddyMusic>().startFade);
    EXPECT_TRUE(krolla().krollaIsFollow) << "the teddy draws her after the player";
    auto& steps = krolla().animationHolder->require<fivedays::KrollaFootstep>();
    const int before = played("footstep_floor_1") + played("footstep_floor_2") + played("footstep_floor_3") +
                       played("footstep_gravel_1") + played("footstep_gravel_2") + played("footstep_gravel_3");
    steps.walkGrus = false;
    steps.walkWater = false;
    steps.step();
    seconds(0.1f);
    EXPECT_EQ(played("footstep_floor_1") + played("footstep_floor_2") + played("footstep_floor_3") +
                  played("footstep_gravel_1") + played("footstep_gravel_2") + played("footstep_gravel_3"),
              before + 1);
}

}  // namespace
