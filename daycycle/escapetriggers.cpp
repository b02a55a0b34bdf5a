/*
 * Three trigger volumes act on whatever enters them, told apart by object name: the player at the
 * gate has his escape checked, an enemy met by the train is marked as hit, and the train itself
 * opens the subway gates.
 */
#include "daycycle/escapetriggers.hpp"

#include "daycycle/checkexitdoors.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void escapeGateTrigger::onTriggerEnter(platform::physics::Collider& other) {
    if (other.gameObject().name() == "Player") gameController->require<CheckExitDoors>().CheckGateEscape();
}

void TrainHitKrollaAndGranpa::onTriggerEnter(platform::physics::Collider& other) {
    // Outside the train escape the enemies pass through with no effect.
    if (!gameController->require<CheckExitDoors>().trainEscapeIsOn) return;
    const std::string& name = other.gameObject().name();
    // Uses the same flag as a gunshot; noArrow clears it when the enemy returns.
    if (name == "krolla") krolla->require<EnemyAIKrolla>().hitByGun = true;
    if (name == "granpa") granpa->require<EnemyAIGrandpa>().hitByGun = true;
}

void TrainHitGateTrigger::onTriggerEnter(platform::physics::Collider& other) {
    // The name has to match exactly, so a collider on a differently named child does not count.
    if (other.gameObject().name() != "Subway_Train") return;
    require<platform::anim::Animation>().play("SubwayGatesOpen");
    Crash_Gnistor->setActive(true);
}

FIVEDAYS_DESCRIBE(escapeGateTrigger, platform::Behaviour) {
    d.field("gameController", &escapeGateTrigger::gameController);
}

FIVEDAYS_DESCRIBE(TrainHitKrollaAndGranpa, platform::Behaviour) {
    d.field("krolla", &TrainHitKrollaAndGranpa::krolla)
        .field("granpa", &TrainHitKrollaAndGranpa::granpa)
        .field("gameController", &TrainHitKrollaAndGranpa::gameController);
}

FIVEDAYS_DESCRIBE(TrainHitGateTrigger, platform::Behaviour) {
    d.field("Crash_Gnistor", &TrainHitGateTrigger::Crash_Gnistor);
}

}  // namespace fivedays
