#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The movement stick on its background image.
class NewJoystickScript : public platform::Behaviour {
public:
    // Re-centres the stick.
    void resetJoystick();
    FIVEDAYS_COMPONENT(NewJoystickScript, platform::Behaviour, (resetJoystick))
};

}  // namespace fivedays
