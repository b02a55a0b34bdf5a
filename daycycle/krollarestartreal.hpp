#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// Brings the old woman back after a shot or a stun.
class krollaRestartReal : public platform::Behaviour {
public:
    bool playerDead = false;
    FIVEDAYS_COMPONENT(krollaRestartReal, platform::Behaviour, (playerDead))
};

}  // namespace fivedays
