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
    bool krollaGetPlayer = false;   // the old woman has the player
    bool monsterGetPlayer = false;  // the player is in the moat, where the monster takes him
    bool stopWalk = false;
    bool playerHaveTeddy = false;  // the player carries the teddy
    // Written by the eye and the near volume; the eye reads getStunned.
    bool seePlayer = false;
    bool getStunned = false;  // set by the weapons that stun
    // Written in one go by the noise objects: heard something, walk to the newest hear marker.
    bool krollaHearObject = false;
    bool startTimerSearch = false;
    bool KrollaSearching = false;
    bool resetSafeTimer = false;
    float timerSearch = 0;
    // Picks his next patrol target.
    void newNav();
};

}  // namespace fivedays
