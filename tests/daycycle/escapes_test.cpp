// The three escapes and what goes with them, in the game scene: each ending's steps in order, the
// old couple and the ghost girl at the escape place by game mode, the items the difficulty puts
// out, the train's lamp, the returns stopped by a won game, the balloon's flight and its
// explosion, and the leaving train hitting what stands on its track and the tunnel gates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ads/fetchads.hpp"
#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "daycycle/explodeballoon.hpp"
#include "daycycle/granparestartreal.hpp"
#include "daycycle/krollarestartreal.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/image.hpp"
#include "settings/keys.hpp"
#include "tests/daycycle/scene_fixture.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

// This path only holds until take-off. The basket is then renamed to BalloonEscape, so tests that
// look it up afterwards use that name under the same BalloonSet parent.
const std::string kBasket = "Fixtures/Grounds/BalloonSet/AirballonPart1_InPlace";

// SetUp leaves each test in a loaded game scene, 17 seconds in. A test that needs other settings,
// or a second round, writes the store and calls load() again. The helpers look their objects up by
// path at each call, so they keep working after such a reload, while a reference taken before it
// must not be used.
class Escapes : public fixtures::GameScene {
protected:
    void SetUp() override {
        // The store is written before load(), so that the scene starts with the setting already in
        // place.
        store.setInt(keys::introOnOff, 1);
        load();
        runFor(17);
    }
    CheckExitDoors& exits() const { return component<CheckExitDoors>("GameController"); }
    BalloonFillController& balloon() const { return component<BalloonFillController>("GameController"); }
    // Asks for the state in the hierarchy: an object that is itself active still counts as not
    // shown when one of its parents is switched off.
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    Vec3 where(const std::string& path) const { return at(path).transform().position(); }
    float fadeOf(const std::string& path) const { return component<platform::ui::Graphic>(path).fadeAlpha(); }
    // Runs until `done` holds or `limit` seconds have passed; the seconds it took.
    double runUntilTrue(const std::function<bool()>& done, double limit) {
        // The condition is tested before each frame, so one that already holds costs no time and
        // gives 0. On a timeout the result is at least the limit, which is why callers compare it
        // with the limit or with an expected time.
        const double from = now();
        while (!done() && now() - from < limit) frames(1);
        return now() - from;
    }
    // Switches on the basket and then the envelope below it before filling starts, since the tests
    // watch the envelope's shape while it fills.
    void fillTheBalloon() {
        at(kBasket).setActive(true);
        at(kBasket + "/BalloonPart3_InPlace").setActive(true);
        balloon().StartFilling();
    }
};

// One row per escape, so that a single test can walk all three through the same steps. The start
// is a pointer to a member function, called on the controller of the freshly loaded scene.
struct Route {
    const char* name;
    void (CheckExitDoors::*start)();
    const char* set;
    const char* music;
    const char* points;  // the stand points' common path and the suffix of their names
    const char* suffix;
    double actorsAt, textAt;  // seconds after the start
};

const Route kRoutes[] = {
    {"gate", &CheckExitDoors::CheckGateEscape, "EscapeSets/GateEscapeScene", "EscapeMusic", "", "", 0.2, 12.4},
    {"train", &CheckExitDoors::CheckTrainEscape, "EscapeSets/TrainEscapeScene", "EscapeMusicSubway", "Subway", "", 14.3,
     24.5},
    {"balloon", &CheckExitDoors::CheckBalloonEscape, "EscapeSets/BalloonEscapeScene", "EscapeMusicBalloon", "",
     "Balloon", 0.2, 22.4},
};

// The prefix and suffix cover the different namings of the points. For krolla the train row gives
// EscapeSets/TrainEscapeScene/SubwaykrollaStandPoint, and the balloon row gives
// EscapeSets/BalloonEscapeScene/krollaStandPointBalloon.
std::string standPoint(const Route& r, const char* who) {
    return std::string(r.set) + "/" + r.points + who + "StandPoint" + r.suffix;
}

// Follows one ending along its timeline, with each check placed just before or just after the
// moment a step is due. The times in the route table are the only thing that differs between the
// escapes.
TEST_F(Escapes, each_escape_leaves_the_game_shows_who_stays_behind_congratulates_and_goes_to_the_menu) {
    const char* controls[] = {"Player",
                              "PlayerControls/JoystickParent",
                              "PlayerControls/CNThrowableTouchpad",
                              "PlayerControls/PickUpButton",
                              "PlayerControls/OpenDoorButton",
                              "PlayerControls/OptionButton",
                              "PlayerControls/PlayerHukarSigButton",
                              "ItemCanvas/DropButton",
                              "DaySounds/MusicHolder"};
    // Each round loads the scene afresh, because the round before it ended in the menu with the
    // game won.
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(r.name);
        load();
        runFor(17);
        (exits().*r.start)();
        // One frame lets the start take effect before the clock is read, so all later times count
        // from the end of that frame.
        frames(1);
        const double start = now();
        EXPECT_TRUE(exits().playerWon);
        for (const char* c : controls) EXPECT_FALSE(shown(c)) << c;
        EXPECT_TRUE(shown(r.set));
        EXPECT_TRUE(shown(std::string(r.set) + "/" + r.music));
        EXPECT_TRUE(component<EnemyAIVexandria>("VexandriaParent").NotInGame);
        // The couple are put away at the start and come back only at their stand points, so being
        // hidden here and shown below proves that the ending placed them.
        EXPECT_FALSE(shown("KrollaParent"));
        EXPECT_FALSE(shown("GranpaParent"));

        // The 0.05 s margin gives the placing a few frames to happen: the gate is checked at 0.25
        // s and the train at 14.35 s.
        runUntil(start + r.actorsAt + 0.05);
        for (auto [who, actor] : {std::pair{"krolla", "KrollaParent"}, std::pair{"granpa", "GranpaParent"},
                                  std::pair{"vexandria", "VexandriaParent"}}) {
            EXPECT_TRUE(shown(actor)) << actor;
            EXPECT_LT(glm::distance(where(actor), where(standPoint(r, who))), 0.3f) << actor;
        }
        // With her brain off nothing moves her from the point where the ending stood her.
        EXPECT_FALSE(component<EnemyAIVexandria>("VexandriaParent").enabled());
        EXPECT_TRUE(component<platform::anim::Animation>("KrollaParent/KrollaBody/Bip01").isPlaying("Look"));
        EXPECT_TRUE(component<platform::anim::Animation>("GranpaParent/GranpaBody/Bip01").isPlaying("search"));

        // Just before the text is due it must still be hidden. For the gate this is 12.3 s, and
        // the next look, at 13.7 s, leaves time for both fades to reach full.
        runUntil(start + r.textAt - 0.1);
        EXPECT_FALSE(shown("EscapeCanvas/CongratulationsText"));
        EXPECT_TRUE(shown("VexandriaParent/VexandriaHair")) << "her hair shows for the closing";
        runUntil(start + r.textAt + 1.3);
        EXPECT_TRUE(shown("EscapeCanvas/CongratulationsText"));
        EXPECT_NEAR(fadeOf("EscapeCanvas/CongratulationsText"), 1, 0.01);
        EXPECT_NEAR(fadeOf("DayCanvas/BlackScreen"), 1, 0.01) << "the text stands on black";

        // The two looks at 7.9 s and 8.1 s enclose the change of scene 8 s after the text. For the
        // gate they fall at 20.3 s and 20.5 s.
        runUntil(start + r.textAt + 7.9);
        EXPECT_EQ(world->sceneName(), "Scene") << "the text fades out first";
        // Read while the game scene is still loaded, just before the change to the menu.
        EXPECT_FALSE(component<FetchAds>("GameController").playerWin);
        runUntil(start + r.textAt + 8.1);
        EXPECT_EQ(world->sceneName(), "Menu") << "the no-network advert is never ready: straight to the menu";
    }
}

TEST_F(Escapes, the_train_is_seen_leaving_from_the_cab_and_then_from_the_platform) {
    // The lever has to be active before the escape starts, because the ending plays its animations
    // on it.
    at("Fixtures/Station/StationSet/Accelerator_InPlace").setActive(true);  // the lever is in
    exits().CheckTrainEscape();
    EXPECT_TRUE(exits().trainEscapeIsOn);
    EXPECT_TRUE(shown("EscapeSets/TrainEscapeScene/TrainCabCam"));
    EXPECT_TRUE(component<platform::anim::Animation>("Level/Station/Subway_Train").isPlaying("TrainAway"));
    EXPECT_TRUE(component<platform::anim::Animation>("Fixtures/Station/StationSet/Accelerator_InPlace")
                    .isPlaying("AcceleratorBack"));
    // Taken at the start, so that the camera's later position can be turned into the distance it
    // has travelled.
    const Vec3 cab = where("EscapeSets/TrainEscapeScene/TrainCabCam");
    runFor(7.3f);
    EXPECT_TRUE(component<platform::anim::Animation>("Fixtures/Station/StationSet/Accelerator_InPlace")
                    .isPlaying("AcceleratorForward"));
    // This is the car's position, not a difference. Comparing it with the camera's travel works
    // because the car starts close to x = 0, within the 0.5 allowed below.
    const float carRun = where("Level/Station/Subway_Train").x;
    EXPECT_GT(carRun, 20.0f) << "the car is away along the track";
    EXPECT_NEAR(where("EscapeSets/TrainEscapeScene/TrainCabCam").x - cab.x, carRun, 0.5f) << "the view rides with it";
    // Together with the 7.3 s above this makes 14.4 s, just past the 14.3 s at which the train's
    // actors take their places.
    runFor(7.1f);
    EXPECT_FALSE(shown("EscapeSets/TrainEscapeScene/TrainCabCam"));
    EXPECT_TRUE(shown("EscapeSets/TrainEscapeScene/EndCam"));
}

TEST_F(Escapes, the_game_mode_decides_who_stands_at_the_escape_place) {
    struct Case {
        int difficulty, enemies;
        bool krolla, granpa;
    };
    // Enemies 0 means both of the couple, 1 only krolla and 2 only granpa. Difficulty 4 overrides
    // that and leaves both away, which is why it is tried with two enemy settings.
    const Case cases[] = {
        {0, 0, true, true}, {1, 1, true, false}, {2, 2, false, true}, {4, 0, false, false}, {4, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", enemies " << c.enemies);
        // Both settings go into the store before load(), so each case begins with a scene that was
        // started under them.
        store.setInt(keys::DifficultyData, c.difficulty);
        store.setInt(keys::krollagrampsboth, c.enemies);
        load();
        runFor(17);
        exits().CheckGateEscape();
        // Just past the 0.2 s at which the gate ending places its actors.
        runFor(0.3f);
        EXPECT_EQ(shown("KrollaParent"), c.krolla);
        EXPECT_EQ(shown("GranpaParent"), c.granpa);
        EXPECT_EQ(component<platform::anim::Animation>("GranpaParent/GranpaBody/Bip01").isPlaying("search"), c.granpa);
        EXPECT_TRUE(shown("VexandriaParent")) << "the ghost girl always sees him off";
        EXPECT_LT(glm::distance(where("VexandriaParent"), where("EscapeSets/GateEscapeScene/vexandriaStandPoint")),
                  0.3f);
    }
}

TEST_F(Escapes, the_difficulty_puts_out_the_creaking_board_the_extra_plank_and_the_cartridges) {
    struct Case {
        int difficulty, enemies;
        bool board, plank;
        int ammo;
    };
    // From difficulty 0 to 4 the cartridges fall from four to none, one per step, but with enemies
    // at 1 there are none at all. The board is out from 1 to 4 and the plank only at 2 and 3.
    // Difficulty 7 stands for a value outside that range, which puts out nothing.
    const Case cases[] = {{0, 0, false, false, 4}, {1, 0, true, false, 3}, {2, 0, true, true, 2},
                          {3, 0, true, true, 1},   {4, 0, true, false, 0}, {0, 1, false, false, 0},
                          {2, 1, true, true, 0},   {2, 2, true, true, 2},  {7, 0, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", enemies " << c.enemies);
        store.setInt(keys::DifficultyData, c.difficulty);
        store.setInt(keys::krollagrampsboth, c.enemies);
        load();
        // A single frame is enough here, as the items are placed when the scene starts.
        frames(1);
        EXPECT_EQ(active("NoiseSources/KnarrGolv"), c.board);
        EXPECT_EQ(active("EscapeItems/extraCrowbarPlank"), c.plank);
        // The cartridges are filled from the lowest number: with three of them, ammo_1 to ammo_3
        // are active and ammo_4 is not.
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(active("EscapeItems/ammo_" + std::to_string(i)), i <= c.ammo) << i;
    }
}

TEST_F(Escapes, the_train_lamp_turns_green_once_both_power_and_key_are_in_whichever_came_first) {
    // Looks the lamp up at each call, so it reads the current scene's lamp after the reload in
    // each round.
    auto green = [&] {
        return component<platform::render::Renderer>("Level/Station/Subway_Train/TrainControlLamp")
                   .sharedMaterial(0)
                   ->color() == platform::Color{0, 1, 0, 1};
    };
    for (bool keyFirst : {true, false}) {
        SCOPED_TRACE(keyFirst ? "key first" : "power first");
        load();
        frames(1);
        if (keyFirst)
            exits().TrainKeyOK();
        else
            exits().ElectricTrainON();
        // Well over the 0.8 s delay, so a lamp that needed only one of the two would be green by
        // now.
        runFor(2);
        EXPECT_FALSE(green());
        if (keyFirst)
            exits().ElectricTrainON();
        else
            exits().TrainKeyOK();
        EXPECT_TRUE(exits().trainHasPower && exits().trainKeyIsOK) << "both are kept at once";
        // The delay counts from the second of the two: still not green at 0.7 s, green at 0.9 s.
        runFor(0.7f);
        EXPECT_FALSE(green()) << "not before 0.8 s";
        runFor(0.2f);
        EXPECT_TRUE(green());
        EXPECT_EQ(shown("TrainPower/electricSparkle"), true);
        EXPECT_EQ(shown("TrainPower/electricSound"), true);
    }
}

TEST_F(Escapes, a_second_escape_asked_for_while_one_runs_changes_nothing) {
    exits().CheckGateEscape();
    runFor(1);
    // Both calls come one second into the gate ending. An accepted train escape sets its flag at
    // once and shows its set, so the flag and the sets staying off show that the calls were
    // refused.
    exits().CheckTrainEscape();
    exits().CheckBalloonEscape();
    runFor(1);
    EXPECT_FALSE(exits().trainEscapeIsOn);
    EXPECT_FALSE(shown("EscapeSets/TrainEscapeScene"));
    EXPECT_FALSE(shown("EscapeSets/BalloonEscapeScene"));
}

TEST_F(Escapes, once_the_player_has_won_no_knocked_out_or_left_behind_enemy_returns) {
    // The round without a win is the control: the same set-up brings both enemies back, so their
    // absence in the other round is due to the win alone.
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "playing");
        store.setInt(keys::DifficultyData, 4);  // the return follows the ragdoll's 20 s at once
        load();
        frames(1);
        // Set before the returns are asked for, so that they meet a game already won.
        exits().playerWon = won;
        auto& her = component<krollaRestartReal>("GameController");
        auto& him = component<granpaRestartReal>("GameController");
        her.krollaRagdollSpawn = true;
        him.playerDead = true;  // he comes back at once after a death
        // Five seconds beyond the ragdoll's 20 s, so a return that was going to happen has
        // happened.
        runFor(25);
        EXPECT_EQ(her.haveFinishedSpawn, !won);
        EXPECT_EQ(him.haveFinishedSpawn, !won);
    }
}

TEST_F(Escapes, the_full_balloon_takes_off_and_with_him_aboard_the_escape_starts_fifteen_seconds_later) {
    // Held as a reference because the take-off renames the object, after which kBasket no longer
    // finds it.
    platform::GameObject& basket = at(kBasket);
    fillTheBalloon();
    auto& b = balloon();
    ASSERT_GE(b.blendShapeIndex, 0) << "the envelope has its empty shape";
    // The shape runs from 100 for empty down to 0 for full. At 10 a second it stands at 50 after 5
    // s and reaches 0 after 10 s.
    EXPECT_EQ(b.currentBlendShape, 100);
    runFor(5);
    EXPECT_NEAR(b.currentBlendShape, 50, 1) << "it fills at 10 a second";
    b.playerInBalloon = true;
    EXPECT_NEAR(runUntilTrue([&] { return b.hasTakenOff; }, 10), 5, 0.1) << "full after 10 s";
    EXPECT_FALSE(b.isFilling);
    EXPECT_EQ(basket.name(), "BalloonEscape") << "the open button no longer lets him climb out";
    EXPECT_FALSE(
        component<platform::physics::SphereCollider>("Fixtures/Grounds/BalloonSet/BalloonEscape/GasValve_InPlace")
            .enabled());
    EXPECT_TRUE(
        at("Fixtures/Grounds/BalloonSet/BalloonEscape").require<platform::anim::Animation>().isPlaying("BalloonUp"));
    auto& gas =
        component<platform::physics::CapsuleCollider>("Fixtures/Grounds/BalloonSet/BalloonEscape/PropaneTank_InPlace");
    EXPECT_TRUE(gas.enabled()) << "his tank can be shot while he rises";
    // His tank stops being a target by 10.1 s after take-off, while the escape has not begun yet.
    // The 5 s that follow bring the time to 15.1 s, just past its start.
    runFor(10.1f);
    EXPECT_FALSE(gas.enabled());
    EXPECT_FALSE(exits().playerWon);
    runFor(5);
    EXPECT_TRUE(exits().playerWon);
    EXPECT_TRUE(shown("EscapeSets/BalloonEscapeScene"));
    EXPECT_TRUE(shown("Fixtures/Grounds/BalloonSet/BalloonEscape/PlayerSilhouette"));
    EXPECT_GT(where("Fixtures/Grounds/BalloonSet/BalloonEscape").y, 10) << "up and away";
}

TEST_F(Escapes, a_balloon_without_him_flies_off_and_one_shot_down_lies_wrecked) {
    for (bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "shot" : "flown");
        load();
        runFor(1);
        // Fetched while the basket still has its old name, since the explosion comes after the
        // take-off.
        auto& tank = component<explodeBalloon>(kBasket + "/PropaneTank_InPlace");
        fillTheBalloon();
        runFor(10.1f);
        ASSERT_TRUE(balloon().hasTakenOff);
        if (shot) tank.explodeNow();
        // About 15 s after take-off an untouched balloon is still flying, while a shot one has
        // already been replaced by the wreck. The further 30 s reach the 45 s at which the flying
        // one is cleared away too.
        runFor(15);
        EXPECT_EQ(shown("Fixtures/Grounds/BalloonSet"), !shot);
        EXPECT_EQ(shown("EscapeSets/BalloonWreck"), shot);
        runFor(30);
        EXPECT_FALSE(shown("Fixtures/Grounds/BalloonSet")) << "gone after 45 s";
        EXPECT_FALSE(exits().playerWon);
    }
}

TEST_F(Escapes, the_balloon_shot_with_him_aboard_stops_filling_and_no_escape_starts) {
    fillTheBalloon();
    balloon().playerInBalloon = true;
    // Short of the 10 s needed to fill, so the balloon is still on the ground and its parts are
    // found under kBasket.
    runFor(3);
    component<explodeBalloon>(kBasket + "/PropaneTank_InPlace").explodeNow();
    EXPECT_TRUE(balloon().balloonDestroyed);
    EXPECT_TRUE(shown(kBasket + "/BalloonExplosion"));
    EXPECT_FALSE(component<platform::render::Renderer>(kBasket + "/BalloonPart3_InPlace").enabled());
    for (const char* gone :
         {"Flamethrower", "TurnOnFlameCollider", "GasValve_InPlace", "GasSound", "BalloonSoundTrigger"})
        EXPECT_FALSE(shown(kBasket + "/" + gone)) << gone;
    // Compared for exact equality 3 s later, since a filling that went on would have lowered it by
    // about 30.
    const float left = balloon().currentBlendShape;
    runFor(3);
    EXPECT_EQ(balloon().currentBlendShape, left) << "a burst envelope fills no more";

    // Destroyed after take-off with him aboard: at the check nothing starts.
    load();
    runFor(1);
    auto& tank = component<explodeBalloon>(kBasket + "/PropaneTank_InPlace");
    fillTheBalloon();
    balloon().playerInBalloon = true;
    runFor(10.1f);
    tank.explodeNow();
    runFor(6);
    EXPECT_FALSE(exits().playerWon);
    EXPECT_FALSE(shown("EscapeSets/BalloonWreck"));
}

TEST_F(Escapes, the_leaving_train_bursts_the_tunnel_gates_and_knocks_down_the_old_couple_on_its_track) {
    // The escape puts both away before the train moves, so here the two of them are made to stand
    // still on the line ahead of it, and the train leaves with the escape's flag set, or without it
    // as in the game over (where the couple ride away in it).
    auto standOnTrack = [&](const std::string& enemy, Vec3 where) {
        at(enemy).require<platform::nav::NavMeshAgent>().setEnabled(false);
        at(enemy).require<OldEnemyAI>().setEnabled(false);
        at(enemy).transform().setPosition(where);
    };
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "the escape's train" : "the game over's train");
        // The first round uses the scene from SetUp. The second needs a new one, because the gates
        // have been burst and both enemies hit.
        if (!escape) {
            load();
            runFor(17);
        }
        standOnTrack("KrollaParent", {108, -12, 11});
        standOnTrack("GranpaParent", {111, -12, 13});
        exits().trainEscapeIsOn = escape;
        component<platform::anim::Animation>("Level/Station/Subway_Train").play("TrainAway");
        // Stops at the first frame in which the gates play, and the hits are checked at that same
        // moment, so the train must have passed both enemies by then.
        const double opened = runUntilTrue(
            [&] { return component<platform::anim::Animation>("EscapeSets/SubwayTunnel/SubwayGates").isPlaying(); },
            10);
        EXPECT_LT(opened, 10) << "the gates open as the train reaches them";
        EXPECT_TRUE(shown("EscapeSets/SubwayTunnel/SubwayGates/Crash_Gnistor"));
        EXPECT_EQ(component<EnemyAIKrolla>("KrollaParent").hitByGun, escape);
        EXPECT_EQ(component<EnemyAIGrandpa>("GranpaParent").hitByGun, escape);
    }
}

// Needs no scene: it runs the generator through the shell in its checking mode, and an exit status
// other than 0 fails the test. The script is found relative to the assets folder, and python3 must
// be on the path.
TEST(EscapesGenerator, the_committed_escape_scene_is_what_the_generator_writes) {
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_escapes.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_escapes.py and commit the result";
}

}  // namespace
