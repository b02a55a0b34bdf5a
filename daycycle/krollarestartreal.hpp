#pragma once
#include "daycycle/enemyreturn.hpp"

namespace fivedays {

// Brings the old woman back after a shot or a stun.
class krollaRestartReal : public EnemyReturn {
public:
    Object Krolla, KrollaBody;  // the enemy (EnemyAIKrolla) and what draws her body
    Place KrollaStartPos1, KrollaStartPos2, KrollaStartPos3, KrollaStartPos4;
    bool krollaRagdollSpawn = false;  // she was shot: her return is timed
    bool KrollaIsStunned = false;     // she is stunned: the stun is timed

protected:
    const PlaceTable& placeTable() const override;
    const Place& startPlace(int number) const override;
    platform::GameObject& enemy() const override { return *Krolla; }
    platform::GameObject& body() const override { return *KrollaBody; }
    bool& ragdollWaiting() override { return krollaRagdollSpawn; }
    bool& stunned() override { return KrollaIsStunned; }
    void ownStunEnd() override;
    int leftOutWhen() const override { return 2; }  // Grandpa plays alone
};

}  // namespace fivedays
