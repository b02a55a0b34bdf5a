// The old woman's decisions in the game scene: her chase numbers by difficulty and game mode,
// what a noise does while she chases or searches, the search and the bear trap after it, and the
// catch clock.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "daycycle/krollarestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_system.hpp"
#include "player/fpscontrollernew.hpp"
#include "tests/enemies/krolla_scene.hpp"

using fivedays::EnemyAIKrolla;
using platform::GameObject;
using platform::Vec3;

namespace {

// The tests here drive her brain from outside: they write its public flags (seePlayer,
// krollaHearObject, hitByGun, getStunned), step the world and read back her target, timers, agent
// speed, animations and spawned objects. Since blindfold() shuts off her own sight, a test that
// depends on exact timing calls it before putting her in place. Fifty steps make one second, so a
// loop bound such as 20 * 50 means 20 s.
class KrollaBrain : public fixtures::KrollaScene {
protected:
    void SetUp() override { load(); }

    // Only the test says what she sees: her eye is shut and the player stays out of her reach.
    void blindfold() {
        // Both lookups go by path and skip a missing part silently, so a renamed bone would leave
        // her eye open and let real sightings disturb the timings.
        if (auto* eye = krollaObject().transform().find("KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/KrollaEyes"))
            eye->gameObject().setActive(false);
        // Her near volume counts a player beside her as seen, whatever the eye says.
        if (auto* near = krollaObject().transform().find("PlayerNearKrolla")) near->gameObject().setActive(false);
    }
    // What a falling object does: a marker where it landed and the hearing flags in one go. The
    // noises the house made before (things settling when the scene starts) are cleared first.
    GameObject& makeNoise(const Vec3& at) {
        if (GameObject* old = world->find("TempNavObjects(Clone)")) world->destroy(*old);
        for (GameObject* old : world->findAllWithTag("noiseobject")) world->destroy(*old);
        GameObject& marker = world->createObject("TempNavObjects(Clone)");
        marker.transform().setPosition(at);
        auto& k = krolla();
        // The noise itself ends a running search. Zeroing timerSearch matters too: 3 s left over
        // from an old search would shorten the 8 s at the new marker to 5.
        k.krollaHearObject = true;
        k.startTimerSearch = k.KrollaSearching = k.resetSafeTimer = false;
        k.timerSearch = 0;
        return marker;
    }
    // One seen step begins the chase; clearing seePlayer afterwards starts the wait for
    // howLongFollow. The ASSERT leaves only this helper when it fails, and the calling test
    // carries on.
    void startChase() {
        krolla().seePlayer = true;
        step();
        ASSERT_TRUE(krolla().krollaIsFollow);
        krolla().seePlayer = false;
    }
    // The count runs on from earlier plays, so callers note it beforehand and compare the
    // difference.
    int played(const char* clip) const { return world->system<platform::audio::AudioSystem>().timesPlayed(clip); }
    // Where her feet stand in the first floor's hall, well away from the player.
    static constexpr Vec3 kHall{0, 0, -10};
};

TEST_F(KrollaBrain, the_difficulty_and_the_game_mode_set_her_chase) {
    struct Row {
        int difficulty, enemies;
        float followSpeed, animSpeed, howLong;
        bool avoidance;
    };
    // As loaded (Easy, both enemies): 2.5, 1.25, 6 s; practice keeps the chase time it had.
    const Row rows[] = {
        {0, 0, 2.5f, 1.25f, 6, true},  {1, 0, 3.8f, 1.9f, 8, true}, {2, 0, 5, 2.5f, 10, true},
        {3, 0, 8.5f, 4.25f, 12, true}, {4, 0, 4, 2, 6, false},      {1, 1, 3.8f, 1.9f, 8, false},
        {1, 2, 4, 2, 8, false},        {3, 2, 4, 2, 12, false},     {7, 0, 2.5f, 1.25f, 6, true},
    };
    // Every row's animation speed is half its follow speed, as in 3.8 and 1.9. Enemies 2 forces
    // speed 4 but leaves the chase time to the difficulty: 8 s for {1, 2}, 12 s for {3, 2}.
    // Avoidance stays on only with both enemies and outside practice, and the unknown difficulty 7
    // keeps the loaded numbers.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty " << r.difficulty << ", enemies " << r.enemies);
        store.setInt(fivedays::keys::DifficultyData, r.difficulty);
        store.setInt(fivedays::keys::krollagrampsboth, r.enemies);
        // The settings must be stored before the copy is made, because its numbers are checked
        // without a single step in between.
        GameObject& copy = world->instantiate(krollaObject());
        auto& k = copy.require<EnemyAIKrolla>();
        EXPECT_FLOAT_EQ(k.krollasFollowSpeed, r.followSpeed);
        EXPECT_FLOAT_EQ(k.krollasAnimFollowSpeed, r.animSpeed);
        EXPECT_FLOAT_EQ(k.howLongFollow, r.howLong);
        EXPECT_EQ(copy.require<platform::nav::NavMeshAgent>().obstacleAvoidance, r.avoidance);
        EXPECT_FLOAT_EQ(k.walkAnimSpeed, k.walkSpeed * 0.5f) << "her walk plays at half her pace";
        world->destroy(copy);
        step();
    }
}

TEST_F(KrollaBrain, a_noise_sends_her_there_at_chase_speed_to_search_and_a_trap_follows) {
    blindfold();
    standAt(kHall, kHall + Vec3(0, 0, 1), &krolla().patrolPoint(2));
    GameObject& marker = makeNoise({6, 0, -12});
    step();
    EXPECT_EQ(krolla().target.get(), &marker.transform());
    EXPECT_FLOAT_EQ(legs().speed, krolla().krollasFollowSpeed);
    // The marker is about 6.3 units away in a straight line, roughly 2.5 s at the Easy speed of
    // 2.5, so the 20 s bound only stops a walk that never arrives.
    for (int i = 0; i < 20 * 50 && !krolla().startTimerSearch; ++i) step();
    ASSERT_TRUE(krolla().startTimerSearch) << "she arrives at the marker and searches";
    EXPECT_LT(glm::distance(position(), marker.transform().position()), 2.5f);
    // Any of the three lines may be spoken, so their counts are summed and only the total has to
    // rise by one.
    const int talks = played("Krolla/talk_1") + played("Krolla/talk_2") + played("Krolla/talk_3");
    // The checks straddle each deadline: 7.5 s is inside the 8 s search and 8.1 s is past it. The
    // trap is due about 11 s after the search ends, and the wait of 11.2 s begins up to 0.1 s
    // after that.
    seconds(7.5f);
    EXPECT_TRUE(krolla().KrollaSearching);
    EXPECT_TRUE(krolla().animationHolder->require<platform::anim::Animation>().isPlaying("Look"));
    seconds(0.6f);
    EXPECT_FALSE(krolla().startTimerSearch) << "8 s later the search is over";
    EXPECT_EQ(played("Krolla/talk_1") + played("Krolla/talk_2") + played("Krolla/talk_3"), talks + 1);
    EXPECT_FALSE(exists("BearTrap(Clone)"));
    seconds(11.2f);
    GameObject* trap = world->find("BearTrap(Clone)");
    ASSERT_NE(trap, nullptr) << "a trap 10 s after the search (and a second to put it down)";
    EXPECT_TRUE(krolla().droppingBeartrap);
    seconds(4.2f);
    EXPECT_FALSE(krolla().droppingBeartrap) << "she walks on";
}

TEST_F(KrollaBrain, a_noise_during_a_chase_is_taken_up_only_when_the_chase_ends) {
    blindfold();
    standAt(kHall, kHall + Vec3(0, 0, 1), &krolla().patrolPoint(2));
    startChase();
    makeNoise({6, 0, -12});
    seconds(3);
    EXPECT_TRUE(krolla().krollaIsFollow);
    EXPECT_EQ(krolla().target.get(), &playerObject().transform()) << "she keeps after the player";
    // Together with the 3 s above this makes howLongFollow plus 0.1 s, or 6.1 s on Easy. A fresh
    // sighting would prolong the chase, hence the blindfold.
    seconds(krolla().howLongFollow - 3 + 0.1f);
    EXPECT_FALSE(krolla().krollaIsFollow) << "the chase ends howLongFollow after the last sighting";
    // The newest noise: a thing of the house may have fallen meanwhile and taken the marker's name.
    EXPECT_EQ(krolla().target->gameObject().name(), "TempNavObjects(Clone)");
}

TEST_F(KrollaBrain, a_noise_during_a_search_replaces_it) {
    blindfold();
    standAt(kHall, kHall + Vec3(0, 0, 1), &krolla().patrolPoint(2));
    // The search is switched on by its flags, without a walk to a marker; the timer check below
    // shows that the brain counts it up by itself.
    krolla().startTimerSearch = krolla().KrollaSearching = true;
    seconds(3);
    ASSERT_GT(krolla().timerSearch, 2.9f);
    GameObject& marker = makeNoise({6, 0, -14});
    step();
    EXPECT_FALSE(krolla().startTimerSearch);
    EXPECT_EQ(krolla().target.get(), &marker.transform());
    // The new marker is about 7.2 units off and she covers at most 5 in 2 s at Easy speed, so she
    // must still be walking when her velocity is read.
    seconds(2);
    EXPECT_GT(glm::length(legs().velocity()), 0.5f) << "she walks to the new noise";
}

TEST_F(KrollaBrain, shot_she_leaves_a_ragdoll_her_body_goes_and_the_difficulty_says_so) {
    blindfold();
    standAt(kHall, kHall + Vec3(0, 0, 1), &krolla().patrolPoint(2));
    krolla().hitByGun = true;
    step();
    EXPECT_NE(world->find("KrollaRagdollShoot(Clone)"), nullptr);
    EXPECT_FALSE(krolla().krollaDisaper->activeSelf());
    EXPECT_FALSE(krolla().enabled()) << "her brain stops until the day reset brings her back";
    EXPECT_TRUE(world->find("GameController")->require<fivedays::krollaRestartReal>().krollaRagdollSpawn);
    // The default setting is Easy, so only the Easy text may show.
    EXPECT_TRUE(krolla().krollaGoneEasyShotText->activeSelf());
    EXPECT_FALSE(krolla().krollaGoneNormalShotText->activeSelf());
}

TEST_F(KrollaBrain, stunned_she_stands_reeling_until_her_return_timer_ends_it) {
    blindfold();
    standAt(kHall, kHall + Vec3(0, 0, 1), &krolla().patrolPoint(2));
    // The chase comes first so that the stun has something to end. One second is well inside the 6
    // s chase, so its loss cannot be put down to time running out.
    startChase();
    krolla().getStunned = true;
    seconds(1);
    EXPECT_LT(glm::length(legs().velocity()), 0.01f);
    EXPECT_TRUE(krolla().animationHolder->require<platform::anim::Animation>().isPlaying("Stunned"));
    EXPECT_FALSE(krolla().krollaIsFollow);
    auto& restart = world->find("GameController")->require<fivedays::krollaRestartReal>();
    EXPECT_TRUE(restart.KrollaIsStunned);
}

// The player stands 2.6 units in front of her, within attackDistance, and with her senses shut
// only seenFor() reports him. The base SetUp has to run first, because the other calls need the
// loaded scene.
class KrollaCatch : public KrollaBrain {
protected:
    void SetUp() override {
        KrollaBrain::SetUp();
        blindfold();
        standAt(kHall, kHall + Vec3(0, 0, 1), &krolla().patrolPoint(2));
        placePlayer(kHall + Vec3(0, 0, 2.6f));
    }
    // Steps with the player seen; true once she has caught him.
    bool seenFor(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Set again before each step, so the sighting holds without a gap whatever the brain
            // does with the flag.
            krolla().seePlayer = true;
            step();
        }
        return krolla().playerGetCaught;
    }
};

TEST_F(KrollaCatch, within_reach_and_seen_for_more_than_a_fifth_of_a_second_is_a_catch) {
    ASSERT_LT(krolla().distance, krolla().attackDistance);
    // Nine steps are 0.18 s, still under the 0.2 s limit; two more make 0.22 s and the catch.
    EXPECT_FALSE(seenFor(9));
    EXPECT_TRUE(seenFor(2));
    EXPECT_TRUE(playerObject().require<fivedays::FPSControllerNEW>().playerCaught) << "the player is frozen";
    EXPECT_TRUE(playerObject().require<fivedays::playerCaught>().krollaTakePlayer);
    auto& oldMan = krolla().granpa->require<fivedays::EnemyAIGrandpa>();  // off the board, but told
    EXPECT_TRUE(oldMan.krollaGetPlayer);
    EXPECT_TRUE(krolla().animationHolder->require<platform::anim::Animation>().isPlaying("Hit"));
    const int hits = played("body_fall");
    seconds(0.7f);
    EXPECT_EQ(played("body_fall"), hits + 1) << "the blow lands 0.6 s in";
}

TEST_F(KrollaCatch, the_clock_starts_again_when_the_player_gets_out_of_reach) {
    EXPECT_FALSE(seenFor(8));
    placePlayer(kHall + Vec3(0, 0, 12));
    // Eight steps had brought the clock to about 0.16 s. If that were kept, the player would be
    // caught two or three steps after coming back.
    EXPECT_FLOAT_EQ(krolla().beforeHitTimer, 0);
    placePlayer(kHall + Vec3(0, 0, 2.6f));
    krolla().beforeHitTimer = 0;
    EXPECT_FALSE(seenFor(9)) << "a fresh 0.2 s";
    EXPECT_TRUE(seenFor(2));
}

TEST_F(KrollaCatch, a_player_standing_on_a_bed_is_caught_at_once) {
    krolla().playerStandBed = true;
    // A single step is 0.02 s, a tenth of the usual wait, so the bed must bypass the clock.
    EXPECT_TRUE(seenFor(1));
}

TEST_F(KrollaCatch, an_unseen_player_or_one_hidden_out_of_touch_is_not_caught) {
    // Thirty steps are 0.6 s, three times the limit. He is within reach throughout, first unseen,
    // then seen but hidden.
    for (int i = 0; i < 30; ++i) {
        krolla().seePlayer = false;
        step();
    }
    EXPECT_FALSE(krolla().playerGetCaught);
    krolla().playerHidingNotTouch = true;
    EXPECT_FALSE(seenFor(30));
}

}  // namespace
