/*
 * Plays the clip "camSwitchDown" on the object in switchButton; the describe block registers the
 * method by name for the scene to call.
 */
#include "player/camcontroller.hpp"

#include "platform/animation/animation.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void camController::switchButtonDown() {
    switchButton->require<platform::anim::Animation>().play("camSwitchDown");
}

FIVEDAYS_DESCRIBE(camController, platform::Behaviour) {
    d.field("switchButton", &camController::switchButton).method("switchButtonDown", &camController::switchButtonDown);
}

}  // namespace fivedays
