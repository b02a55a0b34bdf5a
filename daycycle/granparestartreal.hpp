#pragma once
#include "daycycle/enemyreturn.hpp"

namespace fivedays {

// Brings the old man back after a shot or a stun, and keeps his shotgun out of sight while he
// has none.
class granpaRestartReal : public EnemyReturn {
public:
    Object Grandpa, GrandpaBody;  // the enemy (EnemyAIGrandpa) and what draws his body
    Place GrandpaStartPos1, GrandpaStartPos2, GrandpaStartPos3, GrandpaStartPos4;
    Object GrandpaShotgun, GrandpaSleepShotgun;  // on his body; beside him while he sleeps
    bool granpaRagdollSpawn = false;             // he was shot: his return is timed
    bool GranpaIsStunned = false;                // he is stunned: the stun is timed
    bool granpaHoldWeapon = true;                // he carries his shotgun until the player takes it

    void awake() override;

protected:
    const PlaceTable& placeTable() const override;
    const Place& startPlace(int number) const override;
    platform::GameObject& enemy() const override { return *Grandpa; }
    platform::GameObject& body() const override { return *GrandpaBody; }
    bool& ragdollWaiting() override { return granpaRagdollSpawn; }
    bool& stunned() override { return GranpaIsStunned; }
    void ownStunEnd() override;
    void ownReturn() override;
    int leftOutWhen() const override { return 1; }  // Krolla plays alone
    void everyFrame() override;
};

}  // namespace fivedays
