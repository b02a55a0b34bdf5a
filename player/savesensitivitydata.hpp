#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Holds the look sensitivity for the look controls; the menu's holder survives into the game.
class saveSensitivityData : public platform::Behaviour {
public:
    float sliderValue = 0;  // current look sensitivity
    // Stores the sensitivity as a whole number, truncated toward zero.
    void SaveData();
};

}  // namespace fivedays
