#pragma once
#include <array>

#include "enemies/old_enemy.hpp"

namespace fivedays {

// The old man, the house's second enemy. He walks nine patrol points (never waiting at 2, 3 and 9,
// each of which sends him on to a fixed part of the house), falls asleep on his sofa at point 9,
// goes to the noises, chases the player his eye has seen, searches where he lost him, handles the
// doors in his way and catches a player within reach. He may carry a shotgun: a player seen at
// range is aimed at and shot. Unlike her, most of his step goes on while someone has the player.
class EnemyAIGrandpa : public OldEnemyAI {
public:
    static constexpr int kPatrolPoints = 9;
    static constexpr float kIdleWatchdogFrom = 40, kIdleWatchdogTo = 41, kMovingWatchdog = 80;
    static constexpr float kStandStillWatchdog = 40;

    // ---- scene ---------------------------------------------------------------------------------
    Place granpaEye;        // distances to the player are measured from it
    Object krolla;          // EnemyAIKrolla
    Object SleepingGranpa;  // the figure on the sofa while he sleeps
    Object shotgunHand;     // the shotgun in his hand
    Object redEyes;         // shown while the player carries the teddy
    float shootDistance = 14;
    float Sleepingtime = 30;

    // ---- found when created --------------------------------------------------------------------
    Place playerSeePoint;                  // "PlayerSee", where his chase heads
    std::array<Place, kPatrolPoints> nav;  // "granpaNav1".."granpaNav9"

    // ---- run time --------------------------------------------------------------------------------
    bool krollaGetPlayer = false;  // the old woman has the player
    bool granpaSleeping = false;
    float Sleepingtimer = 0;
    bool granpaWillShoot = false;  // aiming or shooting: his walk, idle and speed are held
    bool granpaSeeSound = false;   // his laugh has been played in this chase
    bool granpaIsStunned = false;
    bool noRotate = false;
    float beforeShootTimer = 0, beforeShootTime = 1.5f;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    // A shotgun that touches him is his again; while asleep he feels no one near.
    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;

    void newNav() override;
    void followPlayer() override;
    void facePlayer();
    void KrollaDecisions();
    void playerFallDead();

    bool anotherEnemyHasPlayer() const override { return krollaGetPlayer || monsterGetPlayer || vexandriaGetPlayer; }
    // A patrol point by number (1..9).
    platform::Transform& patrolPoint(int point) const { return *nav[static_cast<size_t>(point - 1)]; }

protected:
    std::string_view walkClip() const override { return "walk"; }
    bool holdsMoves() const override { return granpaWillShoot; }
    platform::Transform* chaseTarget() const override { return playerSeePoint.get(); }
    void drawAnyPoint() override;
    platform::Transform* patrolFallback() const override { return nav[0].get(); }
    IdleLimits idleLimits() const override { return {kIdleWatchdogFrom, kIdleWatchdogTo, kMovingWatchdog}; }
    bool asleep() const override { return granpaSleeping; }
    void sightLost() override { beforeShootTimer = 0; }  // the aim starts again at the next sighting
    std::string_view searchClip() const override { return "search"; }
    EnemySelection playsAlone() const override { return EnemySelection::GrandpaOnly; }
    void setFootstepSurface(bool grus, bool floor, bool water) override;
    bool leavesRagdoll() const override { return !granpaSleeping; }
    bool playerCaught::*takeFlag() const override;
    std::string_view blowClip() const override { return "attack"; }
    void claimPlayerFromOther() override;
    UnderBedLook underBedLook() const override;
    OldEnemyAI& otherEnemy() const override;
    bool fadeUpDownKrollaHunt::*huntingFlag() const override;
    bool fadeUpDownKrollaHunt::*otherHuntingFlag() const override;
    void glowEyes(bool on) override { redEyes->setActive(on); }
    void calmHuntMusic() override;

private:
    // Draws the next patrol point: a number in [low, high), two numbers to a point.
    void drawPoint(int low = 1, int high = 2 * kPatrolPoints + 1);
    bool guarded() const;    // someone has the player, the game is over or he reels
    bool sleepsOut() const;  // Practice or the old woman alone: no sleep, doors or teddy
    void stoppedOrMoving(float dt);
    void arrival();
    void fallAsleep();
    void sleep(float dt);
    void aiming(float dt);
    bool catchTest();
    void bedAndHearing(float dt);
    void shot();
    void stunned();
    void showSleeper(bool asleep);
    void crossFadeUnlessAiming(std::string_view clip);
};

}  // namespace fivedays
