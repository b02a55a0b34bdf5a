#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Holds the look sensitivity for the look controls; the menu's holder survives into the game.
class saveSensitivityData : public platform::Behaviour {
public:
    static constexpr int kDefaultSensitivity = 150;

    float sliderValue = 0;  // current look sensitivity
    // Stores the sensitivity as a whole number, truncated toward zero.
    void SaveData();
};

// The stored sensitivity, or the default when none was stored yet.
int storedSensitivity(platform::Settings& settings);

}  // namespace fivedays
