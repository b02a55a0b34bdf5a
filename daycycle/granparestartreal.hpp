#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Brings the old man back after a shot or a stun.
class granpaRestartReal : public platform::Behaviour {
public:
    bool playerDead = false;
    bool granpaHoldWeapon = true;  // he carries his shotgun until the player takes it
};

}  // namespace fivedays
