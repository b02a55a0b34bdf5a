#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The player's first-person controller: the hub of player state that the day cycle freezes and frees.
class FPSControllerNEW : public platform::Behaviour {
public:
    bool playerCaught = false;    // frozen: no movement while set
    bool playerLandHard = false;  // recovering from a hard landing
    float forwardSpeed = 6;
    float backwardSpeed = 4;
    float sidestepSpeed = 6;
    // Clears any movement under way.
    void resetPlayerMovement();
    FIVEDAYS_COMPONENT(FPSControllerNEW, platform::Behaviour,
                       (playerCaught, playerLandHard, forwardSpeed, backwardSpeed, sidestepSpeed, resetPlayerMovement))
};

}  // namespace fivedays
