#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// Holds the look sensitivity for the look controls.
class saveSensitivityData : public platform::Behaviour {
public:
    float sliderValue = 0;  // current look sensitivity
    FIVEDAYS_COMPONENT(saveSensitivityData, platform::Behaviour, (sliderValue))
};

}  // namespace fivedays
