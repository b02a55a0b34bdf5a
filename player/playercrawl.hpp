#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The crouch button's behaviour (crouching, crawling). Declared with what the movement uses.
class playerCrawl : public platform::Behaviour {
public:
    bool playerIsStuck = false;   // held in a trap: the button does nothing
    bool PlayerHukarSig = false;  // the player crouches
    // Stands a crouched player up.
    void standUp();
};

}  // namespace fivedays
