/*
 * Holds back the end of the ghost girl's death state by a fixed delay, then clears both of its
 * flags together, and registers her flags and methods by name for the scene.
 */
#include "enemies/enemyaivexandria.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

// Until the 20 seconds have passed, both flags keep their values.
platform::Sequence EnemyAIVexandria::startVexandria() {
    co_await platform::wait(kBackAfterDeath);
    playerIsDead = false;
    goHide = false;
}

void EnemyAIVexandria::Teleportaway() {}

FIVEDAYS_DESCRIBE(EnemyAIVexandria, platform::Behaviour) {
    d.field("NotInGame", &EnemyAIVexandria::NotInGame)
        .field("teddyInVagga", &EnemyAIVexandria::teddyInVagga)
        .field("playerIsDead", &EnemyAIVexandria::playerIsDead)
        .field("goHide", &EnemyAIVexandria::goHide)
        .field("vexandriaPassive", &EnemyAIVexandria::vexandriaPassive)
        .method("startVexandria", &EnemyAIVexandria::startVexandria)
        .method("Teleportaway", &EnemyAIVexandria::Teleportaway);
}

}  // namespace fivedays
