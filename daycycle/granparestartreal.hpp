#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// Brings the old man back after a shot or a stun.
class granpaRestartReal : public platform::Behaviour {
public:
    bool playerDead = false;
    FIVEDAYS_COMPONENT(granpaRestartReal, platform::Behaviour, (playerDead))
};

}  // namespace fivedays
