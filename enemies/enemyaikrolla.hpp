#pragma once
#include <array>
#include <limits>
#include <vector>

#include "enemies/old_enemy.hpp"

namespace fivedays {

// The old woman, the house's main enemy. Every physics step she patrols her sixteen points, goes
// to the noises the noise objects report, chases the player her eye has seen until she has lost
// him for `howLongFollow` seconds, searches where she lost him and drops a bear trap afterwards,
// handles the doors in her way, and catches a player who stays within reach.
class EnemyAIKrolla : public OldEnemyAI {
public:
    static constexpr int kPatrolPoints = 16;
    static constexpr float kIdleWatchdog = 40, kMovingWatchdog = 80, kStandStillWatchdog = 40;
    static constexpr platform::Color kRedEyes{0.745283f, 0, 0, 1};
    static constexpr platform::Color kGreyEyes{0.8018868f, 0.8018868f, 0.8018868f, 1};

    // ---- scene ---------------------------------------------------------------------------------
    Place krollaEye;                     // distances to the player are measured from it
    Object granpa;                       // EnemyAIGrandpa
    Object bearTrap, bearTrapNightmare;  // templates
    Place bearTrapSP;                    // where a dropped trap lies
    Object krollaEyeColor;               // its material's colour is her eye colour

    // ---- found when created --------------------------------------------------------------------
    std::array<Place, kPatrolPoints> nav;  // "krollaNav1".."krollaNav16"

    // ---- run time --------------------------------------------------------------------------------
    bool granpaGetPlayer = false;
    bool droppingBeartrap = false;
    bool krollaIsStunned = false;
    std::vector<Object> NPoints;  // the markers newNav cleared

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

    void newNav() override;
    void followPlayer() override;
    void facePlayer();
    void KrollaDecisions();
    platform::Sequence dropBearTrap();
    void playerFallDead();

    bool anotherEnemyHasPlayer() const override { return granpaGetPlayer || monsterGetPlayer || vexandriaGetPlayer; }
    // A patrol point by number (1..16).
    platform::Transform& patrolPoint(int point) const { return *nav[static_cast<size_t>(point - 1)]; }

protected:
    platform::Transform* chaseTarget() const override;
    void drawAnyPoint() override;
    platform::Transform* patrolFallback() const override { return nav[0].get(); }
    IdleLimits idleLimits() const override {
        return {kIdleWatchdog, std::numeric_limits<float>::infinity(), kMovingWatchdog};
    }
    void searchEnded() override;
    EnemySelection playsAlone() const override { return EnemySelection::KrollaOnly; }
    void setFootstepSurface(bool grus, bool floor, bool water) override;
    bool playerCaught::*takeFlag() const override;
    bool zoomsOnCatch() const override { return true; }
    std::string_view blowClip() const override { return "Hit"; }
    void claimPlayerFromOther() override;
    UnderBedLook underBedLook() const override;
    OldEnemyAI& otherEnemy() const override;
    bool fadeUpDownKrollaHunt::*huntingFlag() const override;
    bool fadeUpDownKrollaHunt::*otherHuntingFlag() const override;
    void glowEyes(bool on) override;
    void calmHuntMusic() override;

private:
    // Draws the next patrol point: a number in [low, 33), two numbers to a point.
    void drawPoint(int low = 1);
    bool frozen() const;
    void stoppedOrMoving(float dt);
    void arrival();
    bool catchTest();
    void bedAndChase(float dt);
    void shot();
    void stunned();
};

}  // namespace fivedays
