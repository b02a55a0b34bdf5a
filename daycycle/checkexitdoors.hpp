#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The escapes' shared state. Declared with what the station's levers use.
class CheckExitDoors : public platform::Behaviour {
public:
    bool trainHasPower = false;
    bool playerWon = false;  // the player has escaped: knocked-out enemies no longer return
    // The third electric lever is on: the train has power.
    void ElectricTrainON() { trainHasPower = true; }
};

}  // namespace fivedays
