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
    // Written by the eye and the near volume; the eye reads getStunned.
    bool seePlayer = false;
    bool getStunned = false;  // set by the weapons that stun
    // Written in one go by the noise objects: heard something, walk to the newest hear marker.
    bool krollaHearObject = false;
    bool startTimerSearch = false;
    bool KrollaSearching = false;
    bool resetSafeTimer = false;
    float timerSearch = 0;
    // What the day's end, the caught sequences and his return put back.
    bool playerCaughtLastTime = false;  // scene option: his catch is a killing blow
    bool krollaGetPlayer = false, vexandriaGetPlayer = false;
    bool attackingPlayer = false, huntPlayer = false, krollaIsFollow = false, dontHitPlayer = false,
         KrollaGonnaSmack = false, KrollaMoving = false, walkingWater = false, playerStandBed = false;
    bool seePlayerTimer = false;
    bool waypointStop = false;
    bool hitByGun = false, ragdollSpawn = false, granpaIsStunned = false;
    bool granpaSleeping = false, granpaWillShoot = false;
    float safeTimer = 0, timerBed = 0;
    bool PlayerEscaped = false, PlayerDead = false;  // the game has ended: he freezes

    // Picks his next patrol target.
    void newNav();
    // The player died of a fall: he stops where he is.
    void playerFallDead() { playerGetCaught = true; }
    // The game has ended: the head lets go and he freezes.
    void disableHeadFollow() { PlayerEscaped = PlayerDead = true; }
    // The day reset: the head lets go.
    void disableOnlyHeadFollow() {}
};

}  // namespace fivedays
