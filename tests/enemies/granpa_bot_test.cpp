// The old man against the test bot in the game scene: with default settings both old enemies walk
// their rounds together without leaving the mesh or sticking; with him alone he comes to a noise
// the bot makes, and once his eye has the bot at range he aims, shoots, and the shot ends the day.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>

#include "daycycle/playercaught.hpp"
#include "daycycle/startnewday.hpp"
#include "enemies/granpafootstep.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "player/fpscontrollernew.hpp"
#include "settings/game_mode.hpp"
#include "tests/enemies/granpa_scene.hpp"
#include "tests/support/player_bot.hpp"

using fivedays::OldEnemyAI;
using platform::Vec3;

namespace {

class GranpaAgainstBot : public fixtures::GranpaScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;
    fivedays::EnemySelection enemies = fivedays::EnemySelection::Both;

    void SetUp() override {
        store.setInt(fivedays::keys::krollagrampsboth, static_cast<int>(enemies));
        load(7);
        bot = std::make_unique<bots::PlayerBot>(*world);
    }
    void TearDown() override {
        bot.reset();
        GranpaScene::TearDown();
    }
    fivedays::playerCaught& caught() const { return bot->player().require<fivedays::playerCaught>(); }
    int day() const {
        return static_cast<int>(world->find("GameController")->require<fivedays::StartNewDay>().DayCounter);
    }
};

// A watchdog firing, seen from outside: a clock that passed its limit in this step dropped back to
// nothing. A new errand also clears the idle clock, but past a limit only the watchdog does.
struct Watch {
    const OldEnemyAI& ai;
    float standingFrom, standingTo, movingLimit, standStillLimit;  // the brain's own limits
    float safe = 0, standing = 0;
    bool onTheWay = false;
    int fired = 0;
    void look(float dt) {
        const float idle = safe + dt;
        const bool idlePassed = onTheWay ? idle >= movingLimit : idle >= standingFrom && idle <= standingTo;
        const bool standStillPassed = standing + dt > standStillLimit && !ai.KrollaMoving;
        if ((idlePassed && ai.safeTimer < safe) || (standStillPassed && ai.safeTimerStandStill < standing)) ++fired;
        safe = ai.safeTimer;
        standing = ai.safeTimerStandStill;
        onTheWay = ai.KrollaMoving || ai.krollaSeeDoor || ai.krollaSeeLockedDoor;
    }
};

TEST_F(GranpaAgainstBot, both_old_enemies_walk_their_rounds_for_five_minutes_on_the_mesh_without_sticking) {
    bot->standAt({-20, -6, -15});  // in the start room, out of their way
    auto& mesh = *world->system<platform::nav::NavigationSystem>().navMesh();
    const OldEnemyAI* enemies[] = {&krolla(), &granpa()};
    using K = fivedays::EnemyAIKrolla;
    using G = fivedays::EnemyAIGrandpa;
    Watch watches[] = {
        {krolla(), K::kIdleWatchdog, std::numeric_limits<float>::infinity(), K::kMovingWatchdog,
         K::kStandStillWatchdog},
        {granpa(), G::kIdleWatchdogFrom, G::kIdleWatchdogTo, G::kMovingWatchdog, G::kStandStillWatchdog}};
    std::set<const platform::Transform*> targets[2];
    float farthestOff[2] = {0, 0};
    for (int i = 0; i < 5 * 60 * 50; ++i) {
        step();
        for (int e = 0; e < 2; ++e) {
            watches[e].look(kStep);
            if (enemies[e]->target) targets[e].insert(enemies[e]->target.get());
            if (i % 50) continue;
            const Vec3 at = enemies[e]->transform().position();
            const auto onMesh = mesh.samplePosition(at, 2.0f);
            farthestOff[e] = std::max(farthestOff[e], onMesh ? onMesh->distance : 2.0f);
        }
        ASSERT_FALSE(caught().playerLostLife) << "nobody found the player, at " << i / 50 << " s";
    }
    const char* names[] = {"the old woman", "the old man"};
    for (int e = 0; e < 2; ++e) {
        SCOPED_TRACE(names[e]);
        EXPECT_EQ(watches[e].fired, 0) << "no watchdog had to send her or him on";
        EXPECT_LT(farthestOff[e], 0.5f) << "always on the mesh";
        EXPECT_GE(targets[e].size(), 4u) << "went on from point to point";
    }
}

// The old man alone, as the game mode that leaves the old woman out plays him: she still walks
// her rounds, but unseen and unable to touch the player.
class GranpaAloneAgainstBot : public GranpaAgainstBot {
protected:
    GranpaAloneAgainstBot() { enemies = fivedays::EnemySelection::GrandpaOnly; }
};

// Of the things the player carries, the shotgun is the one whose fall both old enemies hear. It is
// dropped at the corridor's east end, by the stairs, and in its west part, past the doors he opens
// on his way there and leaves standing open.
class GranpaHearsInTheCorridor : public GranpaAloneAgainstBot, public ::testing::WithParamInterface<float> {};

INSTANTIATE_TEST_SUITE_P(EastEndAndWestPart, GranpaHearsInTheCorridor, ::testing::Values(14.0f, -6.0f));

TEST_P(GranpaHearsInTheCorridor, he_hears_the_shotgun_the_bot_drops_in_the_corridor_above_and_comes_to_it) {
    // He waits at point 5, on the floor below bedroom 2.
    platform::Transform& five = granpa().patrolPoint(5);
    standGranpa(five.position(), five.position() + Vec3(4, 0, 0), &five);
    bot->standAt({0, 12, 7});  // bedroom 2
    ASSERT_TRUE(bot->walkTo("ShotgunBed", 3.5f, 20));
    ASSERT_TRUE(bot->lookAt("ShotgunBed"));
    ASSERT_TRUE(bot->pickUp());
    // Out in the corridor, whose floor rings where the bedroom's boards are quiet.
    bot->standAt({GetParam(), 12, 2});
    ASSERT_TRUE(bot->lookAtPoint(bot->feet() + Vec3(-10, 3.4f, 0)));  // along it
    ASSERT_TRUE(bot->drop());
    bot->seconds(1.5f);
    EXPECT_TRUE(granpa().krollaHearObject) << "the fall on the floor is heard";
    platform::GameObject* marker = world->find("KrollaGranpaHearObj(Clone)");
    ASSERT_NE(marker, nullptr);
    const Vec3 noise = marker->transform().position();
    bot->standAt({-20, -6, -15});  // then he slips away to the start room, out of sight
    bool headedThere = false;
    for (int i = 0; i < 40 * 50 && !(headedThere && glm::distance(granpaAt(), noise) < 3.0f); ++i) {
        step();
        headedThere |= granpa().target && granpa().target.get() == &marker->transform();
    }
    EXPECT_TRUE(headedThere);
    EXPECT_LT(glm::distance(granpaAt(), noise), 3.0f) << "he came to where it fell";
}

TEST_F(GranpaAloneAgainstBot, he_sees_the_bot_down_the_hall_aims_shoots_and_the_shot_ends_the_day) {
    // Out of the start room (its picked lock leaves the door closed, not locked), so the eyes see.
    world->find("Level/House/Cellar/Doors/cellardoor1/CellarDoor")->setTag("innerdoorclosed");
    bot->standAt({0, 0, -4});
    ASSERT_TRUE(bot->turnToward({0, 0, -16}));
    standGranpa({0, 0, -16}, {0, 0, -4}, &granpa().patrolPoint(5));  // coming up the hall toward him
    auto& gun = granpa().animationHolder->require<fivedays::GranpaFootstep>();
    bool aimed = false, fired = false, shot = false, taken = false;
    const double start = world->time().time();
    while (!caught().playerLostLife && world->time().time() - start < 20) {
        step();
        aimed |= granpa().granpaWillShoot;
        fired |= gun.bulletHit;
        shot |= caught().playerIsShot;
        taken |= caught().granpaTakePlayer;
    }
    EXPECT_TRUE(granpa().krollaIsFollow || granpa().playerGetCaught) << "he saw him";
    EXPECT_TRUE(aimed) << "and raised the gun at range";
    EXPECT_TRUE(fired);
    ASSERT_TRUE(caught().playerLostLife) << "the player was got within 20 s";
    EXPECT_TRUE(shot) << "by the shot" << (taken ? ", not by his hands" : "");
    EXPECT_TRUE(bot->controller().playerCaught) << "he is frozen";
    for (int i = 0; i < 20 * 50 && day() == 1; ++i) step();
    EXPECT_EQ(day(), 2) << "the day ended and the next one opened";
}

}  // namespace
