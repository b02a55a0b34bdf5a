#include "enemies/enemyaivexandria.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

platform::Sequence EnemyAIVexandria::startVexandria() {
    co_await platform::wait(kBackAfterDeath);
    playerIsDead = false;
    goHide = false;
}

FIVEDAYS_DESCRIBE(EnemyAIVexandria, platform::Behaviour) {
    d.field("NotInGame", &EnemyAIVexandria::NotInGame)
        .field("teddyInVagga", &EnemyAIVexandria::teddyInVagga)
        .field("playerIsDead", &EnemyAIVexandria::playerIsDead)
        .field("goHide", &EnemyAIVexandria::goHide)
        .method("startVexandria", &EnemyAIVexandria::startVexandria);
}

}  // namespace fivedays
