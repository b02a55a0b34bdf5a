#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The old woman.
class EnemyAIKrolla : public platform::Behaviour {
public:
    bool playerNearKrolla = false;  // the player is in her body's volume and not hiding
    float timer = 0;                // wait at the current point
    bool playerHiding = false;
    bool playerHidingNotTouch = false;
    bool playerGetCaught = false;
    bool monsterGetPlayer = false;  // the player is in the moat, where the monster takes him
    // Picks her next patrol target.
    void newNav();
    FIVEDAYS_COMPONENT(EnemyAIKrolla, platform::Behaviour,
                       (playerNearKrolla, timer, playerHiding, playerHidingNotTouch, playerGetCaught, monsterGetPlayer, newNav))
};

}  // namespace fivedays
