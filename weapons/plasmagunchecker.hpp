#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The plasma gun's gas count.
class plasmaGunChecker : public platform::Behaviour {
public:
    bool plasmaGunLoaded = false;  // a gas cylinder is fitted
    float howManyShot = 0;         // shots the gas allows
};

}  // namespace fivedays
