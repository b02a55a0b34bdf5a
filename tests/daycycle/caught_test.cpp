// The caught sequences in the game scene: each catcher's flag, raised as its catcher would, is
// taken up by playerCaught, which freezes the player, turns his view to the catcher, waits out the
// attack and ends the day.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <optional>
#include <string>

#include "daycycle/endday.hpp"
#include "daycycle/krollarestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "platform/core/math.hpp"
#include "player/fpscontrollernew.hpp"
#include "scene_fixture.hpp"
#include "settings/keys.hpp"

using namespace fivedays;
using platform::Vec3;
using Kind = playerCaught::Kind;

namespace {

// Path of the camera the player sees through; the angles and places in these tests are measured
// from it, not from the player's root.
constexpr const char* kEye = "Player/CameraPivot/CameraShakeAnim/Main Camera";

class Caught : public fixtures::GameScene {
protected:
    void SetUp() override {
        store.setInt(keys::introOnOff, 1);
        load();
        runFor(17);  // day 1 has handed over the controls
        ASSERT_FALSE(player().playerCaught);
    }
    playerCaught& caught() const { return component<playerCaught>("Player"); }
    FPSControllerNEW& player() const { return component<FPSControllerNEW>("Player"); }
    EndDay& endDay() const { return component<EndDay>("GameController"); }
    // Puts an old enemy a few steps in front of the player, beside his line of sight.
    void standBeside(const std::string& enemy) {
        platform::Transform& eye = at(kEye).transform();
        // Four ahead and three to the right is about 37 degrees off a level line of sight, so the
        // view has a real turn to make. The height comes from the player and not from the eye, so
        // looking up or down does not lift or sink the enemy.
        Vec3 ahead = eye.position() + eye.forward() * 4.0f + eye.right() * 3.0f;
        at(enemy).transform().setPosition({ahead.x, at("Player").transform().position().y - 1.2f, ahead.z});
    }
    // Zero means he looks straight at the target; the side to which he is off does not show.
    float degreesFromEyeTo(const std::string& target) const {
        platform::Transform& eye = at(kEye).transform();
        return platform::math::angleBetween(eye.forward(), at(target).transform().position() - eye.position());
    }
    // Seconds from now until the end of day starts (none within the limit: empty).
    std::optional<double> secondsUntilTheDayEnds(double limit = 6) {
        double from = now();
        while (now() - from < limit) {
            // A frame runs before each look at the flag, so the answer is never zero, and the
            // limit keeps a day that does not end from hanging the test.
            frames(1);
            if (endDay().enDayStart) return now() - from;
        }
        return std::nullopt;
    }
};

// One way of being caught and what has to follow. Without a catcher nobody is placed, and without
// a turnTo the checks of the view are skipped.
struct CatchCase {
    const char* name;
    Kind kind;
    bool blow;            // the old enemies' killing-blow option
    const char* catcher;  // stands in front of the player, or none
    const char* turnTo;   // the eye the view turns to
    double wait;          // seconds from the take-up to the end of day
    bool bodyLeft;        // the death is marked: the limp body is made and the camera goes
};

// With the old enemies the blow changes both the wait, 3.6 s instead of 2.8 s, and whether a body
// is left. The fall leaves no body although the player counts as dead, which the last check of the
// test allows for.
const CatchCase kCatches[] = {
    {"krolla takes him", Kind::Krolla, false, "KrollaParent",
     "KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head", 2.8, false},
    {"krolla strikes him", Kind::Krolla, true, "KrollaParent",
     "KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head", 3.6, true},
    {"grandpa takes him", Kind::Grandpa, false, "GranpaParent",
     "GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head", 2.8, false},
    {"grandpa strikes him", Kind::Grandpa, true, "GranpaParent",
     "GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head", 3.6, true},
    {"the monster", Kind::Monster, false, "MoatMonsterParent", "MoatMonsterParent/MonsterEye", 4.1, true},
    {"a deadly fall", Kind::Fall, false, nullptr, nullptr, 2.2, false},
    {"the ghost girl", Kind::Vexandria, false, nullptr, nullptr, 2.8, true},
    {"a shot", Kind::Shot, false, nullptr, nullptr, 2.8, true},
};

}  // namespace

TEST_F(Caught, each_catcher_freezes_the_player_turns_his_view_to_it_and_ends_the_day_after_its_attack) {
    for (const CatchCase& c : kCatches) {
        SCOPED_TRACE(c.name);
        // The first row uses the scene from SetUp; the later ones load it anew, so that no death
        // or flag of the row before is carried over.
        if (&c != &kCatches[0]) {
            load();
            runFor(17);
        }
        // Both old enemies get the row's option before the flag goes up, so the scene's own
        // setting cannot decide which attack runs.
        component<EnemyAIKrolla>("KrollaParent").playerCaughtLastTime = c.blow;
        component<EnemyAIGrandpa>("GranpaParent").playerCaughtLastTime = c.blow;
        if (c.catcher) standBeside(c.catcher);
        // Measured after the enemy has been placed, as it is the starting angle for the comparison
        // below.
        float before = c.turnTo ? degreesFromEyeTo(c.turnTo) : 0;

        caught().flag(c.kind) = true;
        frames(1);
        EXPECT_TRUE(caught().playerLostLife);
        EXPECT_EQ(player().forwardSpeed, 0);
        EXPECT_FALSE(active("PlayerControls/JoystickParent"));
        EXPECT_FALSE(active("PlayerControls/PickUpButton"));
        EXPECT_TRUE(component<PickUpSystem>("PickUpHolder").playerTaken);

        // The count starts after the frame that took the catch up, as the waits in the table do.
        std::optional<double> wait = secondsUntilTheDayEnds();
        ASSERT_TRUE(wait);
        EXPECT_NEAR(*wait, c.wait, 0.05);
        if (c.turnTo) {
            // He must end within 5 degrees and also nearer than he began. From 37 degrees the
            // limit is 5; from 3 degrees it is 3, so a view that was nearly right at the start
            // cannot pass without turning.
            EXPECT_LT(degreesFromEyeTo(c.turnTo), std::min(before, 5.0f)) << "from " << before << " degrees";
        }
        EXPECT_EQ(player().ragdollIsHere, c.bodyLeft);
        EXPECT_FALSE(caught().playerLostLife);
        for (Kind k : {Kind::Krolla, Kind::Grandpa, Kind::Monster, Kind::Fall, Kind::Vexandria, Kind::Shot})
            EXPECT_FALSE(caught().flag(k));
        // The returns know of the death (and stop) once it is marked, or at once after a fall.
        EXPECT_EQ(component<krollaRestartReal>("GameController").playerDead, c.bodyLeft || c.kind == Kind::Fall);
    }
}

TEST_F(Caught, a_catch_raised_while_another_runs_waits_and_is_cleared_with_it) {
    component<EnemyAIKrolla>("KrollaParent").playerCaughtLastTime = false;
    caught().krollaTakePlayer = true;
    frames(1);
    runFor(1);
    caught().granpaTakePlayer = true;
    runFor(1);
    EXPECT_TRUE(caught().granpaTakePlayer) << "not taken up while the old woman has him";
    // About 2 s of the first catch have passed, so 0.8 s of its 2.8 s are left. A second catch
    // begun in between would need longer.
    std::optional<double> wait = secondsUntilTheDayEnds();
    ASSERT_TRUE(wait);
    EXPECT_NEAR(*wait, 0.8, 0.05) << "her catch's 2.8 s, not a second catch";
    EXPECT_FALSE(caught().granpaTakePlayer);
    // Long enough to reach the next day, where a flag left standing would have been taken up as a
    // new catch.
    runFor(10);
    EXPECT_FALSE(caught().playerLostLife) << "nothing left to take up";
    EXPECT_EQ(day().DayCounter, 2);
}

TEST_F(Caught, two_catches_in_one_frame_give_the_first_one_the_player_and_drop_the_other) {
    component<EnemyAIGrandpa>("GranpaParent").playerCaughtLastTime = false;
    caught().granpaTakePlayer = true;
    caught().playerIsShot = true;
    frames(1);
    EXPECT_TRUE(caught().playerLostLife);
    // The flag of the running catch stays up until it ends, while the shot's flag is dropped in
    // the very frame of the take-up.
    EXPECT_TRUE(caught().granpaTakePlayer);
    EXPECT_FALSE(caught().playerIsShot);
    std::optional<double> wait = secondsUntilTheDayEnds();
    ASSERT_TRUE(wait) << "the day ends: the player is not left frozen for good";
    EXPECT_NEAR(*wait, 2.8, 0.05);
}

TEST_F(Caught, the_deadly_fall_drops_the_held_item_at_the_drop_point) {
    auto& hand = component<InventorySystem>("GameController");
    hand.handteddy = true;
    // Copied before the fall, so the item is compared with where the drop point was at that
    // moment.
    Vec3 dropPoint = hand.dropPoint->transform().position();
    player().PlayerLandBad();
    frames(2);
    EXPECT_FALSE(hand.handteddy) << "the hand is empty";
    platform::GameObject* dropped = world->find("Teddy(Clone)");
    ASSERT_NE(dropped, nullptr);
    EXPECT_LT(glm::length(dropped->transform().position() - dropPoint), 1.0f);
    std::optional<double> wait = secondsUntilTheDayEnds();
    ASSERT_TRUE(wait);
    EXPECT_NEAR(*wait, 2.2, 0.05);
    EXPECT_FALSE(caught().playerFallDead);
}

TEST_F(Caught, the_stare_fills_its_timer_at_the_difficulty_rate_and_the_teddy_stops_it) {
    caught().teddyInVagga = true;
    // The stare is reported once a frame, as long as it lasts. With the teddy in place, 600 such
    // frames must leave the timer at exactly zero.
    for (int i = 0; i < 600; ++i) {
        caught().faceVexandria();
        frames(1);
    }
    EXPECT_EQ(caught().VexandriaSeeTimer, 0);
    EXPECT_FALSE(caught().playerLostLife);

    // Difficulty and the seconds of staring until she takes him. Against the 5 s of difficulty 0
    // the timer fills 3, 4 and 6 times as fast on 1, 2 and 3, and 4 goes back to the rate of 0.
    const std::pair<int, double> rates[] = {{0, 5.0}, {1, 5.0 / 3}, {2, 1.25}, {3, 5.0 / 6}, {4, 5.0}};
    for (auto [difficulty, seconds] : rates) {
        SCOPED_TRACE(difficulty);
        store.setInt(keys::DifficultyData, difficulty);
        load();
        runFor(17);
        double from = now();
        // The limit of 6 s lies above the longest time expected, so a timer that never fills gives
        // a failed check and not an endless loop.
        while (!caught().vexandriaTakePlayer && now() - from < 6) {
            caught().faceVexandria();
            frames(1);
        }
        EXPECT_NEAR(now() - from, seconds, 0.05);
    }
}
