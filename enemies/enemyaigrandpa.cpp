#include "enemies/enemyaigrandpa.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void EnemyAIGrandpa::newNav() {}

FIVEDAYS_DESCRIBE(EnemyAIGrandpa, platform::Behaviour) {
    d.field("playerNearKrolla", &EnemyAIGrandpa::playerNearKrolla)
        .field("timer", &EnemyAIGrandpa::timer)
        .field("playerHiding", &EnemyAIGrandpa::playerHiding)
        .field("playerHidingNotTouch", &EnemyAIGrandpa::playerHidingNotTouch)
        .field("playerGetCaught", &EnemyAIGrandpa::playerGetCaught)
        .field("monsterGetPlayer", &EnemyAIGrandpa::monsterGetPlayer)
        .field("stopWalk", &EnemyAIGrandpa::stopWalk)
        .field("playerHaveTeddy", &EnemyAIGrandpa::playerHaveTeddy)
        .field("playerCaughtLastTime", &EnemyAIGrandpa::playerCaughtLastTime)
        .field("krollaGetPlayer", &EnemyAIGrandpa::krollaGetPlayer)
        .field("vexandriaGetPlayer", &EnemyAIGrandpa::vexandriaGetPlayer)
        .field("attackingPlayer", &EnemyAIGrandpa::attackingPlayer)
        .field("huntPlayer", &EnemyAIGrandpa::huntPlayer)
        .field("krollaIsFollow", &EnemyAIGrandpa::krollaIsFollow)
        .field("dontHitPlayer", &EnemyAIGrandpa::dontHitPlayer)
        .field("KrollaGonnaSmack", &EnemyAIGrandpa::KrollaGonnaSmack)
        .field("KrollaMoving", &EnemyAIGrandpa::KrollaMoving)
        .field("walkingWater", &EnemyAIGrandpa::walkingWater)
        .field("playerStandBed", &EnemyAIGrandpa::playerStandBed)
        .field("seePlayer", &EnemyAIGrandpa::seePlayer)
        .field("seePlayerTimer", &EnemyAIGrandpa::seePlayerTimer)
        .field("krollaHearObject", &EnemyAIGrandpa::krollaHearObject)
        .field("resetSafeTimer", &EnemyAIGrandpa::resetSafeTimer)
        .field("startTimerSearch", &EnemyAIGrandpa::startTimerSearch)
        .field("KrollaSearching", &EnemyAIGrandpa::KrollaSearching)
        .field("timerSearch", &EnemyAIGrandpa::timerSearch)
        .field("waypointStop", &EnemyAIGrandpa::waypointStop)
        .field("hitByGun", &EnemyAIGrandpa::hitByGun)
        .field("ragdollSpawn", &EnemyAIGrandpa::ragdollSpawn)
        .field("getStunned", &EnemyAIGrandpa::getStunned)
        .field("granpaIsStunned", &EnemyAIGrandpa::granpaIsStunned)
        .field("granpaSleeping", &EnemyAIGrandpa::granpaSleeping)
        .field("granpaWillShoot", &EnemyAIGrandpa::granpaWillShoot)
        .field("safeTimer", &EnemyAIGrandpa::safeTimer)
        .field("timerBed", &EnemyAIGrandpa::timerBed)
        .field("PlayerEscaped", &EnemyAIGrandpa::PlayerEscaped)
        .field("PlayerDead", &EnemyAIGrandpa::PlayerDead)
        .method("newNav", &EnemyAIGrandpa::newNav)
        .method("playerFallDead", &EnemyAIGrandpa::playerFallDead)
        .method("disableHeadFollow", &EnemyAIGrandpa::disableHeadFollow)
        .method("disableOnlyHeadFollow", &EnemyAIGrandpa::disableOnlyHeadFollow);
}

}  // namespace fivedays
