#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Brings the old man back after a shot or a stun.
class granpaRestartReal : public platform::Behaviour {
public:
    bool playerDead = false;
};

}  // namespace fivedays
