#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Keeps the sensitivity holder's object alive from the menu into the game. (Its file name differs
// from the holder's, saveSensitivityData, only because the two class names differ only in case.)
class SaveSensitivityData : public platform::Behaviour {
public:
    void awake() override;
};

}  // namespace fivedays
