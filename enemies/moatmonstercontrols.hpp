#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The moat monster. Declared with what the player's ground ray, the end of day and the game over
// write.
class MoatMonsterControls : public platform::Behaviour {
public:
    bool huntPlayer = false;  // the player is in the moat
    bool huntingPlayer = false;
    bool playerDead = false;
    bool hitByGun = false;
    float hitByGunTimer = 0;
    bool animPlayed = false;
    bool GameOverScenePlay = false;  // a game-over scene has it on the roof
};

}  // namespace fivedays
