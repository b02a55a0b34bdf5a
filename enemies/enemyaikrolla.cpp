#include "enemies/enemyaikrolla.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void EnemyAIKrolla::newNav() {}

FIVEDAYS_DESCRIBE(EnemyAIKrolla, platform::Behaviour) {
    d.field("playerNearKrolla", &EnemyAIKrolla::playerNearKrolla)
        .field("timer", &EnemyAIKrolla::timer)
        .field("playerHiding", &EnemyAIKrolla::playerHiding)
        .field("playerHidingNotTouch", &EnemyAIKrolla::playerHidingNotTouch)
        .field("playerGetCaught", &EnemyAIKrolla::playerGetCaught)
        .field("monsterGetPlayer", &EnemyAIKrolla::monsterGetPlayer)
        .field("playerHaveTeddy", &EnemyAIKrolla::playerHaveTeddy)
        .field("seePlayer", &EnemyAIKrolla::seePlayer)
        .field("getStunned", &EnemyAIKrolla::getStunned)
        .field("krollaHearObject", &EnemyAIKrolla::krollaHearObject)
        .field("startTimerSearch", &EnemyAIKrolla::startTimerSearch)
        .field("KrollaSearching", &EnemyAIKrolla::KrollaSearching)
        .field("resetSafeTimer", &EnemyAIKrolla::resetSafeTimer)
        .field("timerSearch", &EnemyAIKrolla::timerSearch)
        .method("newNav", &EnemyAIKrolla::newNav);
}

}  // namespace fivedays
