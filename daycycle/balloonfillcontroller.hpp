#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The balloon's filling and take-off. Declared with what the open button uses.
class BalloonFillController : public platform::Behaviour {
public:
    bool playerInBalloon = false;  // the player stands in the basket
};

}  // namespace fivedays
