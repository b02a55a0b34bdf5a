#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The moat monster. Declared with what the player's ground ray writes.
class MoatMonsterControls : public platform::Behaviour {
public:
    bool huntPlayer = false;  // the player is in the moat
};

}  // namespace fivedays
