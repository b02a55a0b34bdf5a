// The old man in the game scene: his rounds with their fixed continuations and his sleep on the
// sofa, his chase numbers by difficulty and game mode, the part of his step that goes on while
// the old woman has the player, and his aim and shot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "daycycle/granparestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/granpafootstep.hpp"
#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_path.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "player/fpscontrollernew.hpp"
#include "tests/enemies/granpa_scene.hpp"

using fivedays::EnemyAIGrandpa;
using platform::GameObject;
using platform::Vec3;

namespace {

// Runs the generator in its checking mode through the shell, so python3 must be on the path. Any
// exit status other than 0 fails the test, including the one for a missing interpreter.
TEST(GranpaFigureFiles, the_committed_figure_clips_and_sounds_match_their_generator) {
    const std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_granpa.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/make_granpa.py";
}

// Base for the tests of his behaviour. Each begins with a newly loaded scene and the player out of
// his way, so that nothing but the test itself gives him a reason to leave his round.
class Granpa : public fixtures::GranpaScene {
protected:
    void SetUp() override {
        load();
        placePlayer({-20, -6, -15});  // in the start room, out of the way
        // The old woman is sent far off so that she never meets him or the player here.
        krollaObject().setActive(false);
    }
    // This node carries the animation and also the GranpaFootstep component, which the shooting
    // tests reach through clips().gameObject().
    platform::anim::Animation& clips() const {
        return granpaObject().transform().find("GranpaBody/Bip01")->gameObject().require<platform::anim::Animation>();
    }
    // Turns a target back into its patrol number, counted from 1. Null or a target that is no
    // patrol point, such as a noise marker, gives 0, which fails the lower bounds checked by the
    // callers.
    int pointOf(const platform::Transform* t) const {
        for (int i = 1; i <= EnemyAIGrandpa::kPatrolPoints; ++i)
            if (&granpa().patrolPoint(i) == t) return i;
        return 0;
    }
    // Stands him on patrol point `point` as his target and steps until he takes it as reached.
    void arriveAt(int point) {
        // He is put right on the point, so no walking is involved. The loop ends on whichever sign
        // of arrival comes first: a new target, a wait or sleep. It gives up after 50 steps, one
        // second, without failing, so the callers check what happened.
        platform::Transform& p = granpa().patrolPoint(point);
        standGranpa(p.position(), p.position() + Vec3(0, 0, 1), &p);
        for (int i = 0; i < 50 && granpa().target.get() == &p && !granpa().waypointStop && !granpa().granpaSleeping;
             ++i)
            step();
    }
};

TEST_F(Granpa, every_patrol_point_can_be_walked_to_from_where_he_starts) {
    for (int point = 1; point <= EnemyAIGrandpa::kPatrolPoints; ++point) {
        SCOPED_TRACE(point);
        const Vec3 goal = granpa().patrolPoint(point).position();
        const auto path =
            platform::nav::findPath(*world->system<platform::nav::NavigationSystem>().navMesh(), granpaAt(), goal);
        // A path that exists may still end short of the goal, so its last corner is compared with
        // the point as well.
        ASSERT_FALSE(path.empty());
        EXPECT_LT(glm::distance(path.back(), goal), 1.0f);
    }
}

// None of the three ranges contains the point he stands on, so a changed target is a sure sign for
// arriveAt that he has moved on. The draw is random, hence the 40 rounds and the set that collects
// which points came up.
TEST_F(Granpa, at_points_2_3_and_9_he_goes_on_at_once_to_their_own_parts_of_the_house) {
    struct Row {
        int point, lowest, highest;
        int practice;  // at 9 he only goes on where he does not sleep
    };
    const Row rows[] = {{2, 3, 9, 0}, {3, 4, 9, 0}, {9, 1, 4, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "point " << r.point);
        // Written after the scene was loaded, so the setting must take effect on an old man who is
        // already up and about.
        store.setInt(fivedays::keys::DifficultyData, r.practice);
        std::set<int> next;
        for (int round = 0; round < 40; ++round) {
            arriveAt(r.point);
            const int point = pointOf(granpa().target.get());
            EXPECT_GE(point, r.lowest);
            EXPECT_LE(point, r.highest);
            EXPECT_FALSE(granpa().waypointStop) << "no waiting there";
            EXPECT_FALSE(granpa().granpaSleeping);
            next.insert(point);
        }
        // With the bounds checked above, the count alone proves that the range is complete: for
        // point 2 it is 9 - 3 + 1 = 7.
        EXPECT_EQ(next.size(), static_cast<size_t>(r.highest - r.lowest + 1)) << "every point of the part is drawn";
    }
}

// The wait is bracketed: after 9.8 s the target is still point 5, and by 10.2 s a new one has been
// drawn. That may be point 5 again, so a round does not require a change. Seven different points
// out of nine are enough, since 30 random draws need not hit them all.
TEST_F(Granpa, at_any_other_point_he_waits_ten_seconds_then_draws_one_of_all_nine) {
    std::set<int> next;
    for (int round = 0; round < 30; ++round) {
        arriveAt(5);
        ASSERT_TRUE(granpa().waypointStop);
        seconds(9.8f);
        EXPECT_EQ(pointOf(granpa().target.get()), 5) << "still waiting";
        seconds(0.4f);
        next.insert(pointOf(granpa().target.get()));
    }
    EXPECT_GE(next.size(), 7u);
}

// The sleep lasts 30 s, and the checks close in on it: asleep after each of the first 29 seconds
// and at 29.5, awake at 30.5. His walking body and the sleeping figure are separate objects that
// are swapped, so both are checked before and after.
TEST_F(Granpa, at_point_9_he_sleeps_on_the_sofa_for_the_set_time_and_wakes_for_points_1_to_4) {
    placePlayer({0, 0, -10});  // in the hall below, where nothing else befalls him
    arriveAt(9);
    ASSERT_TRUE(granpa().granpaSleeping);
    EXPECT_TRUE(granpa().SleepingGranpa->activeSelf());
    EXPECT_FALSE(granpa().krollaDisaper->activeSelf()) << "his walking body is gone while he sleeps";
    for (const char* part : {"snarkLjud", "zzzzzzz", "shotgun"})
        EXPECT_TRUE(granpa().SleepingGranpa->transform().find(part)->gameObject().activeSelf())
            << part << ": he snores, and his gun lies beside him";
    for (int i = 0; i < 29; ++i) {
        seconds(1);
        ASSERT_TRUE(granpa().granpaSleeping) << "after " << i + 1 << " s";
    }
    seconds(0.5f);
    EXPECT_TRUE(granpa().granpaSleeping);
    seconds(1);
    EXPECT_FALSE(granpa().granpaSleeping);
    EXPECT_FALSE(granpa().SleepingGranpa->activeSelf());
    EXPECT_TRUE(granpa().krollaDisaper->activeSelf());
    EXPECT_GE(pointOf(granpa().target.get()), 1);
    EXPECT_LE(pointOf(granpa().target.get()), 4);
}

TEST_F(Granpa, the_teddy_or_a_catch_by_anyone_wakes_him_at_once) {
    for (int wake = 0; wake < 2; ++wake) {
        SCOPED_TRACE(wake);
        arriveAt(9);
        ASSERT_TRUE(granpa().granpaSleeping);
        // Ten steps are 0.2 s, so when he wakes in the next step the end of his 30 s cannot be the
        // cause.
        step(10);
        if (wake == 0)
            granpa().playerHaveTeddy = true;
        else
            playerObject().require<fivedays::FPSControllerNEW>().playerCaught = true;
        step();
        EXPECT_FALSE(granpa().granpaSleeping);
        // Both causes and the chase they may have set off are undone. Otherwise the second round
        // would begin with him hunting instead of on his way to the sofa.
        granpa().playerHaveTeddy = false;
        playerObject().require<fivedays::FPSControllerNEW>().playerCaught = false;
        granpa().krollaIsFollow = granpa().huntPlayer = false;
        step();
    }
}

// The seven seconds run from the moment the teddy is gone: the eyes still glow at 6.9 s and are
// dark by 7.1 s.
TEST_F(Granpa, his_eyes_glow_red_while_the_player_carries_the_teddy_and_for_seven_seconds_after) {
    granpa().playerHaveTeddy = true;
    step();
    EXPECT_TRUE(granpa().redEyes->activeSelf());
    EXPECT_TRUE(granpa().huntPlayer) << "the teddy sets him on the player";
    granpa().playerHaveTeddy = false;
    seconds(6.9f);
    EXPECT_TRUE(granpa().redEyes->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(granpa().redEyes->activeSelf());
}

// Difficulty sets the chase time and the aim time. The follow speed also depends on the enemies
// setting: at difficulty 1 it is 3.8 for settings 0 and 2, but 4 for setting 1. Avoidance is on
// only with setting 0 and a difficulty other than 4.
TEST_F(Granpa, the_difficulty_and_the_game_mode_set_his_chase_and_his_aim) {
    struct Row {
        int difficulty, enemies;
        float followSpeed, howLong, aim;
        bool avoidance;
    };
    const Row rows[] = {
        {0, 0, 2.5f, 6, 1.5f, true},  {1, 0, 3.8f, 8, 1.2f, true}, {2, 0, 5, 10, 0.7f, true},
        {3, 0, 8.5f, 12, 0.6f, true}, {4, 0, 4, 6, 1.5f, false},   {1, 1, 4, 8, 1.2f, false},
        {1, 2, 3.8f, 8, 1.2f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty " << r.difficulty << ", enemies " << r.enemies);
        store.setInt(fivedays::keys::DifficultyData, r.difficulty);
        store.setInt(fivedays::keys::krollagrampsboth, r.enemies);
        // The numbers are taken from the store when he wakes, and the one in the scene has done so
        // already. A new copy wakes with the row's settings in place. It is destroyed before the
        // next row, so only one copy is about at a time.
        GameObject& copy = world->instantiate(granpaObject());
        auto& g = copy.require<EnemyAIGrandpa>();
        EXPECT_FLOAT_EQ(g.krollasFollowSpeed, r.followSpeed);
        EXPECT_FLOAT_EQ(g.howLongFollow, r.howLong);
        EXPECT_FLOAT_EQ(g.beforeShootTime, r.aim);
        EXPECT_EQ(copy.require<platform::nav::NavMeshAgent>().obstacleAvoidance, r.avoidance);
        world->destroy(copy);
        step();
    }
}

TEST_F(Granpa, while_another_enemy_has_the_player_he_stands_but_his_sighting_still_runs) {
    // Pointers to members, so that the same checks run for each of the three guard flags through
    // g.*other.
    bool EnemyAIGrandpa::*const others[] = {&EnemyAIGrandpa::krollaGetPlayer, &EnemyAIGrandpa::monsterGetPlayer,
                                            &EnemyAIGrandpa::vexandriaGetPlayer};
    for (bool EnemyAIGrandpa::*other : others) {
        standGranpa({0, 0, -10}, {0, 0, -5}, &granpa().patrolPoint(5));
        auto& g = granpa();
        // Cleared in each round, since the round before left them raised and the checks below
        // would pass without a new sighting.
        g.krollaIsFollow = g.huntPlayer = false;
        g.*other = true;
        g.seePlayer = true;
        step(2);
        EXPECT_EQ(granpaObject().require<platform::nav::NavMeshAgent>().speed, 0);
        EXPECT_TRUE(g.krollaIsFollow) << "the chase starts outside the guards";
        EXPECT_TRUE(g.huntPlayer);
        // Lowered again so that the next round is held by its own flag alone.
        g.*other = false;
    }
}

// Standing still he is sent on only while his idle clock is inside a narrow window; a door that
// holds him on his way counts as walking, and reaching a point starts the clock again.
TEST_F(Granpa, his_idle_watchdog_fires_standing_only_from_40_to_41_seconds) {
    struct Row {
        float clock;
        bool heldAtDoor, fires;
    };
    // Each row runs for up to 2 s. From 39.5 the clock enters the window after half a second and
    // he is sent on; from 41.5 it is already past it. The last row crosses the same window as the
    // first, but being held at a door keeps the standing rule from applying.
    const Row rows[] = {{39.5f, false, true}, {41.5f, false, false}, {39.5f, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "clock " << r.clock << (r.heldAtDoor ? ", at a door" : ""));
        standGranpa({0, 0, -10}, {0, 0, -5}, &granpa().patrolPoint(5));
        auto& g = granpa();
        // newNav is called after the change so that his errand is set up with a speed of 0.
        g.walkSpeed = 0;  // nothing moves him
        g.newNav();
        step(5);
        ASSERT_FALSE(g.KrollaMoving);
        g.safeTimer = r.clock;
        // The second clock has a watchdog of its own. Starting it from 0 keeps it from firing
        // within the 2 s and being taken for the one under test.
        g.safeTimerStandStill = 0;
        bool fired = false;
        for (int i = 0; i < 2 * 50 && !fired; ++i) {
            // Set before each step, so the row does not depend on whether the step itself changes
            // the flag.
            g.krollaSeeDoor = r.heldAtDoor;
            const float before = g.safeTimer;
            step();
            // The clock otherwise only grows, so a value lower than before the step means it was
            // reset.
            fired = g.safeTimer < before;
        }
        EXPECT_EQ(fired, r.fires);
        g.walkSpeed = 2.5f;
    }
    platform::Transform& five = granpa().patrolPoint(5);
    // Second part: he really walks. The 3 units to the point take a little over a second at 2.5,
    // so from 35 the clock is still short of 40 when he arrives, and a value near 0 can only come
    // from reaching the point.
    standGranpa(five.position() + Vec3(0, 0, 3), five.position(), &five);
    granpa().number = 9;  // point 5
    granpa().newNav();
    granpa().safeTimer = 35;
    for (int i = 0; i < 5 * 50 && !granpa().waypointStop; ++i) step();
    ASSERT_TRUE(granpa().waypointStop);
    EXPECT_LT(granpa().safeTimer, 0.1f) << "the wait at a point is timed from its start";
}

// In the hall of the first floor with the player ahead of him, within range and beyond reach.
class GranpaShoots : public Granpa {
protected:
    // They stand 8 units apart along the hall. The tests put him back here again and again,
    // because the chase would otherwise carry him towards the player.
    static constexpr Vec3 kGranpaAt{0, 0, -15}, kPlayerAt{0, 0, -7};
    void SetUp() override {
        Granpa::SetUp();
        placePlayer(kPlayerAt);
        standGranpa(kGranpaAt, kPlayerAt, &granpa().patrolPoint(5));
        granpa().seePlayer = true;
        step();
        ASSERT_TRUE(granpa().krollaIsFollow);
    }
};

// The aim time is bracketed: 0.2 s before it is up the gun is still down, then he has 30 steps,
// 0.6 s, to raise it. Putting him back before each step keeps the distance above attackDistance,
// so that the catch comes from the bullet and not from his hands.
TEST_F(GranpaShoots, seen_at_range_for_the_aim_time_he_raises_the_gun_and_the_shot_is_a_catch) {
    auto& g = granpa();
    // A drawn spread of 0 or less is a shot straight at the player, as from close by.
    clips().gameObject().require<fivedays::GranpaFootstep>().Inaccuracy = 0;
    ASSERT_GT(g.distance, g.attackDistance);
    ASSERT_LT(g.distance, g.shootDistance);
    granpaObject().transform().setPosition(kGranpaAt);
    seconds(g.beforeShootTime - 0.2f);
    EXPECT_FALSE(g.granpaWillShoot);
    for (int i = 0; i < 30 && !g.granpaWillShoot; ++i) {
        granpaObject().transform().setPosition(kGranpaAt);
        step();
    }
    ASSERT_TRUE(g.granpaWillShoot);
    EXPECT_TRUE(clips().isPlaying("shootGun"));
    bool caught = false;
    // Aiming and firing are separate moments: the shot falls some way into the clip, so up to 3 s
    // are allowed for it.
    for (int i = 0; i < 3 * 50 && !caught; ++i) {
        granpaObject().transform().setPosition(kGranpaAt);
        step();
        caught = g.playerGetCaught;
    }
    auto& gun = clips().gameObject().require<fivedays::GranpaFootstep>();
    EXPECT_TRUE(caught) << "the bullet found the player";
    EXPECT_TRUE(gun.muzzleFlash->activeSelf());
    // The old woman is told as well, even though her object is switched off in these tests.
    EXPECT_TRUE(krolla().granpaGetPlayer);
    EXPECT_TRUE(playerObject().require<fivedays::playerCaught>().playerIsShot) << "the shot is the player's catch";
    step();
    EXPECT_TRUE(playerObject().require<fivedays::FPSControllerNEW>().playerCaught) << "taken up, it freezes him";
}

// Each row takes away one condition and leaves the other two: the gun, the range (the start room
// is about 19 units away) and the sight. The 3 s per row are twice the longest aim time of any
// difficulty, 1.5 s, so a missing aim is not just a late one.
TEST_F(GranpaShoots, without_his_gun_out_of_range_or_out_of_sight_he_never_aims) {
    struct Row {
        bool armed;
        Vec3 player;
        bool seen;  // what his eye says: a blocked line of sight clears it
    };
    const Row rows[] = {{false, kPlayerAt, true}, {true, {-18, -6, -15}, true}, {true, kPlayerAt, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.armed ? "armed" : "unarmed") << (r.seen ? ", seen" : ", unseen"));
        granpa().gameController->require<fivedays::granpaRestartReal>().granpaHoldWeapon = r.armed;
        placePlayer(r.player);
        for (int i = 0; i < 3 * 50; ++i) {
            granpaObject().transform().setPosition(kGranpaAt);
            // Written again before each step, so that a flag left over from the previous step does
            // not decide the row.
            granpa().seePlayer = r.seen;
            step();
            ASSERT_FALSE(granpa().granpaWillShoot);
        }
    }
}

TEST_F(Granpa, seen_within_reach_the_player_is_caught) {
    placePlayer({0, 0, -7});
    standGranpa({0, 0, -10}, {0, 0, -7}, &granpa().patrolPoint(5));
    // Without the gun, the catch can only be made by reach. The half second is also shorter than
    // the shortest aim time, 0.6 s.
    granpa().gameController->require<fivedays::granpaRestartReal>().granpaHoldWeapon = false;
    granpa().seePlayer = true;
    seconds(0.5f);
    EXPECT_TRUE(granpa().playerGetCaught);
    EXPECT_TRUE(playerObject().require<fivedays::FPSControllerNEW>().playerCaught);
}

}  // namespace
