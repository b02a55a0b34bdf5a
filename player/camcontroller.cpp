#include "player/camcontroller.hpp"

#include "platform/animation/animation.hpp"

namespace fivedays {

void camController::switchButtonDown() { switchButton->getComponent<platform::anim::Animation>()->play("camSwitchDown"); }

FIVEDAYS_REGISTER(camController)

}  // namespace fivedays
