#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The dumbwaiter. Declared with what the open button uses.
class MathissControls : public platform::Behaviour {
public:
    int buttonPresses = 0;         // presses of its button not yet taken up by the lift
    bool playerUnderHiss = false;  // the player stands under the lift
    void pressHissButton() { ++buttonPresses; }
};

}  // namespace fivedays
