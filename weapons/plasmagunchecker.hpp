#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The plasma gun's gas count.
class plasmaGunChecker : public platform::Behaviour {
public:
    bool plasmaGunLoaded = false;  // a gas cylinder is fitted
    float howManyShot = 0;         // shots the gas allows
    FIVEDAYS_COMPONENT(plasmaGunChecker, platform::Behaviour, (plasmaGunLoaded, howManyShot))
};

}  // namespace fivedays
