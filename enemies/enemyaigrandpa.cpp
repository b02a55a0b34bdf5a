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
        .field("krollaGetPlayer", &EnemyAIGrandpa::krollaGetPlayer)
        .field("monsterGetPlayer", &EnemyAIGrandpa::monsterGetPlayer)
        .field("stopWalk", &EnemyAIGrandpa::stopWalk)
        .field("playerHaveTeddy", &EnemyAIGrandpa::playerHaveTeddy)
        .field("seePlayer", &EnemyAIGrandpa::seePlayer)
        .field("getStunned", &EnemyAIGrandpa::getStunned)
        .field("krollaHearObject", &EnemyAIGrandpa::krollaHearObject)
        .field("startTimerSearch", &EnemyAIGrandpa::startTimerSearch)
        .field("KrollaSearching", &EnemyAIGrandpa::KrollaSearching)
        .field("resetSafeTimer", &EnemyAIGrandpa::resetSafeTimer)
        .field("timerSearch", &EnemyAIGrandpa::timerSearch)
        .method("newNav", &EnemyAIGrandpa::newNav);
}

}  // namespace fivedays
