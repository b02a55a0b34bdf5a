#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The game-over sequences on the game controller. Declared with the flag an enemy reads: while an
// end scene runs, a shot enemy leaves no body behind.
class playerDead : public platform::Behaviour {
public:
    bool endSceneRunning = false;
};

}  // namespace fivedays
