#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The balloon's filling and take-off. Declared with what the open button uses.
class BalloonFillController : public platform::Behaviour {
public:
    bool playerInBalloon = false;  // the player stands in the basket
    bool isFilling = false;        // the burner fills the envelope
    // The burner is lit with the gas on / the gas is turned off.
    void StartFilling() { isFilling = true; }
    void StopFilling() { isFilling = false; }
};

}  // namespace fivedays
