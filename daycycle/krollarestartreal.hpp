#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Brings the old woman back after a shot or a stun.
class krollaRestartReal : public platform::Behaviour {
public:
    bool playerDead = false;
};

}  // namespace fivedays
