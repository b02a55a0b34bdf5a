#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The crow on its nest. Declared with what the open button uses.
class CrowControl : public platform::Behaviour {
public:
    bool playerSteal = false;  // the player is taking from the nest
};

}  // namespace fivedays
