#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <set>
#include <string>

#include "ads/fetchads.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "scene_fixture.hpp"
#include "settings/keys.hpp"

using namespace fivedays;
using fixtures::GameScene;
using platform::Vec3;

namespace {

constexpr const char* kSpawn = "Level/Places/PlayerSpawnPosition_1";

}  // namespace

class DayOpening : public GameScene {
protected:
    Vec3 playerPosition() const { return at("Player").transform().position(); }
    Vec3 spawnPosition() const { return at(kSpawn).transform().position(); }
    float blackScreenAlpha() const { return component<platform::ui::Image>("DayCanvas/BlackScreen").drawColor().a; }
    bool frozen() const { return component<FPSControllerNEW>("Player").playerCaught; }
    // In bed: where the spawn place put him (he may settle a little onto the mattress).
    bool inBed() const {
        Vec3 d = playerPosition() - spawnPosition();
        return glm::length(platform::Vec2(d.x, d.z)) < 0.05f && std::abs(d.y) < 1.5f;
    }
    // Stands the player on the floor beside the bed, as walking there would.
    void moveAwayFromBed() { at("Player").transform().setPosition(spawnPosition() + Vec3(3, -1.2f, 3)); }
};

TEST_F(DayOpening, skipped_intro_goes_black_at_once_and_puts_the_player_in_bed_after_two_seconds) {
    store.setInt(keys::introOnOff, 1);
    load();
    ASSERT_FALSE(inBed());
    runUntil(0.8);
    EXPECT_FLOAT_EQ(blackScreenAlpha(), 1);
    EXPECT_FALSE(active("DayCanvas/SkipIntroButton"));

    runUntil(1.95);
    EXPECT_FALSE(inBed());
    EXPECT_EQ(day().DayCounter, 0);
    runUntil(2.1);
    EXPECT_TRUE(inBed());
    EXPECT_FALSE(active("IntroScene"));
    EXPECT_EQ(day().DayCounter, 1);

    // The rest of the game start runs out silently: it never shows the skip button, never places
    // the player again and never opens a second day.
    moveAwayFromBed();
    for (double t = 3; t < 75; t += 1) {
        runUntil(t);
        ASSERT_FALSE(active("DayCanvas/SkipIntroButton")) << t;
    }
    EXPECT_FALSE(inBed());
    EXPECT_EQ(day().DayCounter, 1);
}

TEST_F(DayOpening, the_full_intro_ends_with_the_player_shot_then_in_bed) {
    load();
    runUntil(6.1);
    EXPECT_TRUE(active("DayCanvas/SkipIntroButton"));
    runUntil(62.0);
    EXPECT_EQ(world->find("PlayerRagdoll(Clone)"), nullptr);
    runUntil(63.0);  // the intro animation started at 2 s; the shot lands at 60.5 s into it
    EXPECT_NE(world->find("PlayerRagdoll(Clone)"), nullptr);
    EXPECT_FALSE(active("IntroScene/StartIntroScene/IntroCamEye"));

    runUntil(72.9);
    EXPECT_EQ(day().DayCounter, 0);
    runUntil(73.1);
    EXPECT_FALSE(active("DayCanvas/SkipIntroButton"));
    EXPECT_TRUE(inBed());
    EXPECT_EQ(world->find("PlayerRagdoll(Clone)"), nullptr);
    EXPECT_EQ(day().DayCounter, 1);
}

TEST_F(DayOpening, the_intro_is_heard_from_its_camera_with_the_old_mans_scare_at_full_level) {
    using platform::audio::AudioListener;
    load();
    auto& audio = world->system<platform::audio::AudioSystem>();
    const AudioListener* introEar = at("IntroScene/StartIntroScene/IntroCamEye").getComponent<AudioListener>();
    const AudioListener* playerEar = at("Player/CameraPivot/CameraShakeAnim/Main Camera").getComponent<AudioListener>();
    runUntil(6.1);
    EXPECT_EQ(audio.listener(), introEar) << "the intro camera draws over the player's";

    // The scare comes 57 s into the intro animation, which began at 2 s; the gate has just shut
    // and the bridge gone up. Every sound of the intro is heard at its own volume, undimmed.
    runUntil(59.1);
    std::set<std::string> heard;
    for (const auto& voice : audio.voices()) {
        const auto& source = *voice.source;
        const float level = source.volume * voice.volumeScale;
        SCOPED_TRACE(voice.clip->name());
        heard.insert(voice.clip->name());
        EXPECT_NEAR(audio.gainsFor(source, voice.volumeScale).x, level, 1e-3f);
        EXPECT_NEAR(audio.gainsFor(source, voice.volumeScale).y, level, 1e-3f);
    }
    EXPECT_TRUE(heard.count("daycycle/granpaJumpscare")) << "the scare sounds now";

    runUntil(73.1);  // placed in bed: the intro set is gone
    EXPECT_EQ(audio.listener(), playerEar);
}

TEST_F(DayOpening, a_skip_during_the_closing_fade_places_the_player_once) {
    load();
    runUntil(71.0);  // the game start began its own closing fade at 70 s
    ASSERT_TRUE(active("DayCanvas/SkipIntroButton"));
    ASSERT_TRUE(world->system<platform::ui::UiSystem>().clickByName("SkipIntroButton"));
    runUntil(71.1);
    EXPECT_TRUE(day().IntroSceneStop);
    EXPECT_FALSE(active("DayCanvas/SkipIntroButton"));

    // A second request is ignored.
    day().skipIntro();
    runUntil(73.5);
    EXPECT_TRUE(inBed());
    moveAwayFromBed();
    runUntil(80);
    EXPECT_FALSE(inBed());
    EXPECT_EQ(day().DayCounter, 1);
}

TEST_F(DayOpening, a_skip_leaves_the_bridge_up_behind_the_player_as_the_intro_would) {
    load();
    runUntil(10);
    ASSERT_TRUE(world->system<platform::ui::UiSystem>().clickByName("SkipIntroButton"));
    runUntil(20);
    EXPECT_FALSE(active("IntroScene"));
    EXPECT_NEAR(at("Level/Grounds/BridgeSite/Brygga").transform().localEulerAngles().x, 80, 0.5f);
    EXPECT_TRUE(inBed());
}

TEST_F(DayOpening, the_player_stays_frozen_until_the_hand_over_then_gets_controls_and_enemies) {
    store.setInt(keys::introOnOff, 1);
    load();
    runUntil(2.1);
    ASSERT_EQ(day().DayCounter, 1);
    EXPECT_TRUE(frozen());
    // newDay began at 2 s: 1 + 2 (wait) + 2 (fade-in at the scene's speed 0.5) + 2 + 1 (fade-out)
    // + 1 + 1 + 3.12 s later the controls come back (a frame or two more per fade).
    float fadeIn = 1 / 0.5f;
    double handOver = 2 + 1 + 2 + fadeIn + 2 + 1 + 1 + 1 + 3.12;
    runUntil(handOver - 0.1);
    EXPECT_TRUE(frozen());
    EXPECT_FALSE(active("PlayerControls/JoystickParent"));
    runUntil(handOver + 0.2);
    EXPECT_FALSE(frozen());
    auto& controller = component<FPSControllerNEW>("Player");
    EXPECT_EQ(controller.forwardSpeed, 6);
    EXPECT_EQ(controller.backwardSpeed, 4);
    EXPECT_EQ(controller.sidestepSpeed, 6);
    for (const char* control :
         {"PlayerControls/JoystickParent", "PlayerControls/CNThrowableTouchpad", "PlayerControls/PickUpButton",
          "PlayerControls/MittPrick", "PlayerControls/LockpickButton"})
        EXPECT_TRUE(active(control)) << control;
    // The open button waits until the look ray rests on something it opens (none is within reach).
    EXPECT_FALSE(active("PlayerControls/OpenDoorButton"));
    EXPECT_FALSE(active("DayCanvas/Day1Text"));
    // Nothing covers the house once the black screen's 4 s fade (begun before the rise) is over.
    EXPECT_FALSE(at("IntroScene/IntroCanvas/BlackScreenStart").activeInHierarchy());
    runFor(1);
    EXPECT_EQ(component<platform::ui::Image>("DayCanvas/BlackScreen").drawColor().a, 0);

    // Both old enemies set out from the start place they drew and are awake (they walk off at once).
    int k = static_cast<int>(day().RandomStartkrolla);
    int g = static_cast<int>(day().RandomStartgranpa);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 3);
    ASSERT_GE(g, 1);
    ASSERT_LE(g, 4);
    EXPECT_LT(glm::distance(at("KrollaParent").transform().position(),
                            at("Level/Places/krollaStartPos" + std::to_string(k)).transform().position()),
              3.0f);
    EXPECT_LT(glm::distance(at("GranpaParent").transform().position(),
                            at("Level/Places/granpaStartPos" + std::to_string(g)).transform().position()),
              3.0f);
    EXPECT_TRUE(component<EnemyAIKrolla>("KrollaParent").enabled());
    EXPECT_TRUE(component<EnemyAIGrandpa>("GranpaParent").enabled());
    // Her 20 s start clock is past her 10 s wait, so she went on to a patrol point in her first step.
    EXPECT_FALSE(component<EnemyAIKrolla>("KrollaParent").waypointStop);
    EXPECT_TRUE(active("VexandriaParent"));
}

TEST_F(DayOpening, only_an_intro_setting_of_1_skips_the_intro) {
    store.setInt(keys::introOnOff, 2);  // never written by the menu
    load();
    runUntil(6.1);
    EXPECT_FALSE(day().IntroSceneStop);
    EXPECT_TRUE(active("DayCanvas/SkipIntroButton")) << "the intro plays";
    EXPECT_EQ(day().DayCounter, 0);
}

TEST_F(DayOpening, a_fade_speed_of_zero_slows_the_day_picture_but_hands_over_and_says_so_once) {
    store.setInt(keys::introOnOff, 1);
    load();
    day().fadeTextSpeed = 0;
    // As the hand-over test, with the fade-in at the slowest speed instead of the scene's.
    double handOver = 2 + 1 + 2 + 1 / StartNewDay::kSlowestFade + 2 + 1 + 1 + 1 + 3.12;
    runUntil(handOver - 0.1);
    EXPECT_TRUE(frozen());
    runUntil(handOver + 0.2);
    EXPECT_FALSE(frozen());
    ASSERT_EQ(defects.size(), 1u);
    EXPECT_NE(defects[0].find("fadeTextSpeed"), std::string::npos) << defects[0];
    defects.clear();
}

TEST_F(DayOpening, the_rest_of_the_day_opening_follows_the_day_count_at_each_step) {
    store.setInt(keys::introOnOff, 1);
    load();
    runUntil(2.1);
    ASSERT_EQ(day().DayCounter, 1);
    runUntil(6);  // day 1's picture is fading in
    day().DayCounter = 2;
    runUntil(16);
    EXPECT_FALSE(active("DayCanvas/Day2Text")) << "the fade-out and its end read day 2";
    EXPECT_TRUE(active("DayCanvas/Day1Text"));
}

TEST_F(DayOpening, the_day_picture_fade_ends_without_a_last_update) {
    load();
    auto& picture = component<platform::ui::Graphic>("DayCanvas/Day1Text");
    platform::Color before = picture.color;
    day().fadeTextSpeed = 1;
    day().startSequence(day().FadeText1(0, 1, 2));
    std::vector<float> shown{picture.color.a};
    for (int i = 0; i < 6; ++i) {
        world->frame(0.25f);
        shown.push_back(picture.color.a);
    }
    // t = 0, 0.25, 0.5, 0.75 are shown; at t = 1 the fade ends and the last level stays.
    EXPECT_EQ(shown, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(picture.color.r, before.r);
    EXPECT_EQ(picture.color.g, before.g);
    EXPECT_EQ(picture.color.b, before.b);
}

TEST_F(DayOpening, day_marks_build_up_over_the_five_days) {
    load();
    struct Mark {
        bool hurt, morehurt, bloodOnGround, bloodDay4;
    } expected[] = {{false, false, false, false},
                    {true, false, false, false},
                    {true, false, true, false},
                    {false, true, true, true},
                    {false, true, true, true}};
    auto& steps = component<Footsteps>("Player/CameraPivot");
    for (int n = 1; n <= 5; ++n) {
        day().DayCounter = static_cast<float>(n);
        day().startSequence(day().newDayAfterADS());
        const Mark& m = expected[n - 1];
        EXPECT_EQ(steps.hurt, m.hurt) << "day " << n;
        EXPECT_EQ(steps.morehurt, m.morehurt) << "day " << n;
        EXPECT_EQ(active("DayProps/bloodOnGround"), m.bloodOnGround) << "day " << n;
        EXPECT_EQ(active("DayProps/bloodDay4"), m.bloodDay4) << "day " << n;
    }
}

class ObjectLayouts : public GameScene {
protected:
    // The layout whose place object is active, or 0.
    int activeLayout() const {
        int found = 0;
        for (int n = 1; n <= 6; ++n)
            if (active("ObjectLayouts/objectsPlace" + std::to_string(n))) {
                EXPECT_EQ(found, 0) << "two layouts at once";
                found = n;
            }
        return found;
    }
    void openFirstDay() {
        store.setInt(keys::introOnOff, 1);
        load(seed++);
        runUntil(3.2);
    }
    std::uint32_t seed = 1;
};

TEST_F(ObjectLayouts, the_stored_number_picks_the_layout_and_rotates_for_the_next_game) {
    struct Case {
        int stored, layout, next;
    } cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}, {4, 5, 5}, {5, 6, 0}};
    for (const auto& c : cases) {
        store.setInt(keys::randomNR, c.stored);
        openFirstDay();
        EXPECT_EQ(activeLayout(), c.layout) << "stored " << c.stored;
        EXPECT_EQ(store.getInt(keys::randomNR), c.next) << "stored " << c.stored;
    }
    // Layout 6 with its items; the next game places layout 1.
    store.setInt(keys::randomNR, 5);
    openFirstDay();
    for (const char* o : {"op6_1", "op6_2", "padlockKey_Vexandria", "safeKey_Coconut"})
        EXPECT_TRUE(active(std::string("ObjectLayouts/") + o)) << o;
    for (const char* o : {"safeKey_Vexandria", "Coin_Coconut", "padlockKey_Coconut", "op1_1"})
        EXPECT_FALSE(active(std::string("ObjectLayouts/") + o)) << o;
    openFirstDay();
    EXPECT_EQ(activeLayout(), 1);
}

TEST_F(ObjectLayouts, an_unknown_stored_number_draws_a_layout_and_stores_zero) {
    for (int stored : {7, -1, 6}) {
        store.setInt(keys::randomNR, stored);
        openFirstDay();
        int drawn = static_cast<int>(day().RandomObjectsStart);
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, 6);
        EXPECT_EQ(activeLayout(), drawn) << "stored " << stored;
        EXPECT_EQ(store.getInt(keys::randomNR), 0);
    }
}

TEST_F(ObjectLayouts, the_layout_is_placed_once_per_game) {
    openFirstDay();
    int first = activeLayout();
    store.setInt(keys::randomNR, 3);
    day().startSequence(day().newDay());
    runFor(1.2f);
    EXPECT_EQ(activeLayout(), first);
    EXPECT_EQ(store.getInt(keys::randomNR), 3);
}

class LeftOutEnemies : public GameScene {
protected:
    struct Arms {
        bool collider, skin, bone;
        bool operator==(const Arms&) const = default;
    };
    Arms arms(const std::string& root) const {
        return {component<platform::physics::Collider>(root).enabled(),
                component<platform::render::Renderer>(root + "/" + skinOf(root)).enabled(),
                active(root + "/" + boneOf(root))};
    }
    static std::string skinOf(const std::string& root) {
        return root == "KrollaParent" ? "KrollaBody/KrollaSkin" : "GranpaBody/GranpaSkin";
    }
    static std::string boneOf(const std::string& root) {
        return root == "KrollaParent" ? "KrollaBody/Bip01" : "GranpaBody/Bip01";
    }
    void rearm(const std::string& root) {
        component<platform::physics::Collider>(root).setEnabled(true);
        component<platform::render::Renderer>(root + "/" + skinOf(root)).setEnabled(true);
        at(root + "/" + boneOf(root)).setActive(true);
    }
    void openDay() {
        day().startSequence(day().newDay());
        runFor(1.1f);
    }
};

TEST_F(LeftOutEnemies, each_game_mode_disarms_the_enemies_it_leaves_out_at_every_opening) {
    const Arms armed{true, true, true}, disarmed{false, false, false};
    struct Case {
        int difficulty, choice;
        Arms krolla, granpa;
    } cases[] = {
        {0, 0, armed, armed},       {0, 1, armed, disarmed},    {0, 2, disarmed, armed},
        {4, 0, disarmed, disarmed}, {4, 1, disarmed, disarmed}, {3, 2, disarmed, armed},
    };
    for (const auto& c : cases) {
        store.setInt(keys::DifficultyData, c.difficulty);
        store.setInt(keys::krollagrampsboth, c.choice);
        store.setInt(keys::introOnOff, 1);
        load();
        runUntil(3.2);
        EXPECT_EQ(arms("KrollaParent"), c.krolla) << c.difficulty << "/" << c.choice;
        EXPECT_EQ(arms("GranpaParent"), c.granpa) << c.difficulty << "/" << c.choice;
        // Disarming is repeated at the next opening.
        rearm("KrollaParent");
        rearm("GranpaParent");
        openDay();
        EXPECT_EQ(arms("KrollaParent"), c.krolla) << "again " << c.difficulty << "/" << c.choice;
        EXPECT_EQ(arms("GranpaParent"), c.granpa) << "again " << c.difficulty << "/" << c.choice;
    }
}
