#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// Keeps the sensitivity holder's object alive from the menu into the game. (Its file name differs
// from the holder's, saveSensitivityData, only because the two class names differ only in case.)
class SaveSensitivityData : public platform::Behaviour {
public:
    void awake() override;
    FIVEDAYS_COMPONENT(SaveSensitivityData, platform::Behaviour, ())
};

}  // namespace fivedays
