/*
 * While the player stands in the volume, both old enemies' AIs are enabled and given the same
 * start timer, and the volume then switches itself off.
 */
#include "daycycle/firstdaytrigger.hpp"

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void firstDayTrigger::onTriggerStay(platform::physics::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto& oldWoman = krolla->require<EnemyAIKrolla>();
    oldWoman.setEnabled(true);
    oldWoman.timer = kEnemyStartTimer;
    auto& oldMan = granpa->require<EnemyAIGrandpa>();
    oldMan.setEnabled(true);
    oldMan.timer = kEnemyStartTimer;
    // Without this, each further stay callback would set both timers back to 20.
    gameObject().setActive(false);
}

FIVEDAYS_DESCRIBE(firstDayTrigger, platform::Behaviour) {
    d.field("krolla", &firstDayTrigger::krolla).field("granpa", &firstDayTrigger::granpa);
}

}  // namespace fivedays
