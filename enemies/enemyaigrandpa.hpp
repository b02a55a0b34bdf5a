#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The old man.
class EnemyAIGrandpa : public platform::Behaviour {
public:
    bool playerNearKrolla = false;  // the player is in his body's volume and not hiding
    float timer = 0;                // wait at the current point
    bool playerHiding = false;
    bool playerHidingNotTouch = false;
    bool playerGetCaught = false;
    bool monsterGetPlayer = false;  // the player is in the moat, where the monster takes him
    bool stopWalk = false;
    bool playerHaveTeddy = false;  // the player carries the teddy
    // Picks his next patrol target.
    void newNav();
};

}  // namespace fivedays
