#include "interaction/lockhealth.hpp"

#include "platform/animation/animation.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void lockHealth::unlockingTheDoor() {
    door->setTag("innerdoorclosed");
    gameObject().setActive(false);
}

void lockHealth::doorLocked() {
    door->require<platform::anim::Animation>().play("HouseDoorLocked");
}

FIVEDAYS_DESCRIBE(lockHealth, platform::Behaviour) {
    d.field("door", &lockHealth::door)
        .method("unlockingTheDoor", &lockHealth::unlockingTheDoor)
        .method("doorLocked", &lockHealth::doorLocked);
}

}  // namespace fivedays
