#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The caught sequences on the player. Declared with the catch flag a deadly fall raises.
class playerCaught : public platform::Behaviour {
public:
    bool playerFallDead = false;  // a deadly landing: starts the fall-death sequence
};

}  // namespace fivedays
