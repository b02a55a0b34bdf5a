#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The escapes' shared state. Declared with what the station's levers use.
class CheckExitDoors : public platform::Behaviour {
public:
    bool trainHasPower = false;
    bool playerWon = false;        // the player has escaped: knocked-out enemies no longer return
    bool trainKeyIsOK = false;     // the train key is in its place
    bool trainEscapeIsOn = false;  // the train escape has started
    // The third electric lever is on: the train has power.
    void ElectricTrainON() { trainHasPower = true; }
    // The train key has gone into its place.
    void TrainKeyOK() { trainKeyIsOK = true; }
    // The accelerator has been pushed with power, key and closed doors: the train leaves.
    void CheckTrainEscape() { trainEscapeIsOn = true; }
};

}  // namespace fivedays
