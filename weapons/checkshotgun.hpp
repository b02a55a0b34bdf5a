#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The shotgun's shells. Declared with the shell count the pick-ups raise; loading and firing
// come with the weapons.
class checkShotgun : public platform::Behaviour {
public:
    static constexpr float kMostShells = 2;
    float HowMuchAmmo = 0;  // shells loaded, 0 to 2
};

}  // namespace fivedays
