#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The maniac figure. (What the wardrobe tells it so far.)
class AIfollow : public platform::Behaviour {
public:
    bool playerHiding = false;  // the player has shut himself into the wardrobe
};

}  // namespace fivedays
