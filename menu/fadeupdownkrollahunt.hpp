#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The hunt music: the enemies raise their flags while they chase.
class fadeUpDownKrollaHunt : public platform::Behaviour {
public:
    bool krollaHunting = false;
    bool grandpaHunting = false;
    bool playerCaught = false;
    bool startFade = false;          // armed to fade in
    bool krollaSmackPlayer = false;  // her blow landed
};

}  // namespace fivedays
