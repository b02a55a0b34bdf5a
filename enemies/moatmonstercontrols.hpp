#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The moat monster. Declared with what the player's ground ray writes.
class MoatMonsterControls : public platform::Behaviour {
public:
    bool huntPlayer = false;  // the player is in the moat
    FIVEDAYS_COMPONENT(MoatMonsterControls, platform::Behaviour, (huntPlayer))
};

}  // namespace fivedays
