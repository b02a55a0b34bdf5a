#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// A monitor's switch button: pressing it plays the button's press animation.
class camController : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> switchButton;
    // Bound to a button.
    void switchButtonDown();
    FIVEDAYS_COMPONENT(camController, platform::Behaviour, (switchButton, switchButtonDown))
};

}  // namespace fivedays
