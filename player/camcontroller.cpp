#include "player/camcontroller.hpp"
#include "platform/scene/describe.hpp"

#include "platform/animation/animation.hpp"

namespace fivedays {

void camController::switchButtonDown() { switchButton->getComponent<platform::anim::Animation>()->play("camSwitchDown"); }

FIVEDAYS_DESCRIBE(camController, platform::Behaviour) {
    d.field("switchButton", &camController::switchButton)
        .method("switchButtonDown", &camController::switchButtonDown);
}

}  // namespace fivedays
