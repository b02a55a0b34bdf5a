/*
 * On each stay callback the collider's tag is tested, and for the player the brain on the linked
 * enemy object gets its seePlayer raised; other colliders, and the player's leaving, change
 * nothing.
 */
#include "enemies/playernear.hpp"

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

bool isPlayer(const platform::physics::Collider& other) {
    return other.gameObject().tag() == "Player";
}

}  // namespace

void PlayerNearKrolla::onTriggerStay(platform::physics::Collider& other) {
    // Written anew on each stay callback, so a player who remains inside counts as seen again
    // after the eye has cleared the flag.
    if (isPlayer(other)) Krolla->require<EnemyAIKrolla>().seePlayer = true;
}

void PlayerNearGranpa::onTriggerStay(platform::physics::Collider& other) {
    if (isPlayer(other)) Granpa->require<EnemyAIGrandpa>().seePlayer = true;
}

FIVEDAYS_DESCRIBE(PlayerNearKrolla, platform::Behaviour) {
    d.field("Krolla", &PlayerNearKrolla::Krolla);
}

FIVEDAYS_DESCRIBE(PlayerNearGranpa, platform::Behaviour) {
    d.field("Granpa", &PlayerNearGranpa::Granpa);
}

FIVEDAYS_DESCRIBE(krollaSeePlayerTrigger, platform::Behaviour) {
    d.field("krolla", &krollaSeePlayerTrigger::krolla);
}

}  // namespace fivedays
