#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// A monitor's switch button: pressing it plays the button's press animation.
class camController : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> switchButton;
    // Bound to a button.
    void switchButtonDown();
};

}  // namespace fivedays
