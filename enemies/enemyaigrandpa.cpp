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
        .method("newNav", &EnemyAIGrandpa::newNav);
}

}  // namespace fivedays
