#pragma once
// What the two old enemies of the house share: they walk on a nav-mesh agent, play their clips on
// a legacy clip player, turn their heads toward the player's camera, handle the doors in their way
// by three short rays, hear the noise markers, keep a chase alive for a while after the last
// sighting and catch a player who stays within reach. Each brain derives from this and adds its own
// patrol, catch and extras; the flags keep the names the rest of the game reads and writes.
#include <span>
#include <string_view>

#include "enemies/hearmarkers.hpp"
#include "platform/scene/component.hpp"
#include "settings/game_mode.hpp"

namespace platform::nav {
class NavMeshAgent;
}
namespace platform::anim {
class Animation;
}

namespace fivedays {

class BedView;
class fadeUpDownKrollaHunt;
class playerCaught;

class OldEnemyAI : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;

    static constexpr float kDoorRayLength = 3;
    static constexpr float kGroundRayLength = 5;
    static constexpr float kCatchDelay = 0.2f;
    static constexpr float kEyeGlowTime = 7;        // the eyes stay red this long after the teddy is put down
    static constexpr float kAtBed = 4;              // this near its stand point the chaser stops at a bed
    static constexpr float kLookUnderBedAfter = 3;  // and this long after, looks under it
    static constexpr float kWaitAtPoint = 10;
    static constexpr float kSearchTime = 8;

    // ---- scene ---------------------------------------------------------------------------------
    Object boneController;                                 // the head look-at controller
    Object gameController;                                 // "GameController"
    Object animationHolder;                                // the clip player and the footsteps
    Object doorRay;                                        // origin and forward direction of the door rays
    Object checkGround;                                    // origin of the ground ray
    Object playerHukaKnapp, playerHukaKnappParent;         // the crouch button (playerCrawl) and its parent
    Place bedtargetTemp1, bedtargetTemp2, bedtargetTemp3;  // where to stand at beds 1..3
    Object allBedButtons;
    Object bedCam1, bedCam2, bedCam3;                 // the under-bed views 1..3 (BedView), turned to the one who looks
    Object soundHolder1, soundHolder2, soundHolder3;  // soundEffectsBeds of beds 1..3
    Object playerSounds;                              // soundEffects
    Object krollaSounds;                              // the enemy's own spoken lines
    Object krollaForceRagdoll;                        // template of the body left when shot
    Object krollaDisaper;                             // the visible body
    Object krollaGoneEasyShotText, krollaGoneNormalShotText, krollaGoneHardShotText, krollaGoneExtremeShotText;
    Object teddyMusicHolder;                                       // fadeUpDownTeddyMusic
    Object KrollaHuntMusicHolder, KrollaHuntMusicHolderNightmare;  // fadeUpDownKrollaHunt
    Object player;                                                 // "Player" (the old woman finds it when created)
    bool playerCaughtLastTime = false;  // her catch is a blow (else the player is only taken)
    float walkSpeed = 2;
    float speed = 3;  // turning rate, radians per second

    // ---- set when created ------------------------------------------------------------------------
    float walkAnimSpeed = 1;
    float krollasFollowSpeed = 2.5f, krollasAnimFollowSpeed = 1.25f;
    float howLongFollow = 6;
    Place playerPos;  // "Main Camera"
    platform::Handle<platform::nav::NavMeshAgent> navComponent;

    // ---- run time --------------------------------------------------------------------------------
    Place target;
    float number = 0;  // the next patrol point as a number; each point owns two
    bool monsterGetPlayer = false, vexandriaGetPlayer = false;
    bool hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false;
    bool playerHiding = false, playerHidingNotTouch = false, playerHidingUnderBed = false, playerStandBed = false;
    bool seePlayer = false;       // written by the eye and the near volume
    bool seePlayerTimer = false;  // the lose-sight clock runs
    bool waypointStop = false, waypointStart = true;
    float distanceWaypoint = 0, distance = 0, attackDistance = 3.5f;
    float timer = 0, timerSee = 0, timerSearch = 0, timerBed = 0, safeTimer = 0, safeTimerStandStill = 0;
    float seeClosedDoorTimer = 0;
    // The hearing flags, written in one go by the noise objects.
    bool resetSafeTimer = false, startTimerSearch = false, KrollaSearching = false, krollaHearObject = false;
    bool KrollaMoving = false;
    bool attackingPlayer = false, huntPlayer = false, krollaIsFollow = false;
    bool stopWalk = false;
    bool krollaLookUnderBed = false;
    bool playerGetCaught = false, dontHitPlayer = false;
    bool krollaSeeDoor = false, krollaNOTSeeDoor = false, krollaSeeLockedDoor = false, stopSeeLockedDoor = false;
    bool soundPlaying = false;
    bool hitByGun = false, getStunned = false, ragdollSpawn = false;
    bool playerNearKrolla = false, KrollaGonnaSmack = false;
    bool krollaEyeColorTimerOn = false;
    float krollaEyeColorTimer = 0;
    bool PlayerEscaped = false, PlayerDead = false;
    bool walkingWater = false;
    bool playerHaveTeddy = false;
    float beforeHitTimer = 0;

    // Heads for the patrol point of `number` and clears what the last errand left.
    virtual void newNav() = 0;
    // Starts or continues the chase.
    virtual void followPlayer() = 0;
    // The catch (timed). Without the killing blow the enemy only takes the player and the caught
    // sequence does the rest; with it the blow lands, unless the player lies under a bed.
    platform::Sequence Playercaught();
    // 0.5 s later `stopSeeLockedDoor` is cleared.
    platform::Sequence resetLockedDoorSee();
    // Shot: the body falls as a ragdoll, the brain stops and the shot text of the difficulty shows.
    void krollaHitByGun();
    void disableHeadFollow();      // the game has ended: the head lets go and she freezes
    void disableOnlyHeadFollow();  // the day reset
    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;

    // Stopped: the agent's velocity is (as good as) zero.
    bool stopped() const;
    // An enemy other than this one has the player.
    virtual bool anotherEnemyHasPlayer() const = 0;

protected:
    // ---- what each brain says about itself -------------------------------------------------------
    virtual std::string_view walkClip() const { return "Walk"; }
    // While true the brain's cross-fades and speed changes are held (the old man aiming).
    virtual bool holdsMoves() const { return false; }
    // The one the chase heads for.
    virtual platform::Transform* chaseTarget() const = 0;
    // Draws the next patrol point among all of this enemy's.
    virtual void drawAnyPoint() = 0;
    // Where the idle watchdog sends the enemy before it draws a point.
    virtual platform::Transform* patrolFallback() const = 0;
    // The idle clock's limits: standing (a window; the old woman's has no end) and walking.
    struct IdleLimits {
        float standingFrom, standingTo, moving;
    };
    virtual IdleLimits idleLimits() const = 0;
    // Asleep, the enemy neither sees, nor searches, nor is sent on by its idle watchdog.
    virtual bool asleep() const { return false; }
    // While chasing, the player has just gone out of sight.
    virtual void sightLost() {}
    virtual std::string_view searchClip() const { return "Look"; }
    // The search is over and a new patrol point taken.
    virtual void searchEnded() {}
    // The settings value under which this enemy alone plays.
    virtual EnemySelection playsAlone() const = 0;
    virtual void setFootstepSurface(bool grus, bool floor, bool water) = 0;
    // Whether a shot leaves a ragdoll where the enemy stood (not the old man asleep on his sofa).
    virtual bool leavesRagdoll() const { return true; }
    // ---- the catch and the hunt music, each enemy with its own flags ----------------------------
    virtual bool playerCaught::*takeFlag() const = 0;  // the flag the caught sequence takes up
    virtual bool zoomsOnCatch() const { return false; }
    virtual std::string_view blowClip() const = 0;
    // The blow: the other enemy learns that this one has the player.
    virtual void claimPlayerFromOther() = 0;
    virtual bool fadeUpDownKrollaHunt::*huntingFlag() const = 0;
    virtual bool fadeUpDownKrollaHunt::*otherHuntingFlag() const = 0;
    // The teddy makes the eyes glow red, and the glow fades some time after it is put down.
    virtual void glowEyes(bool on) = 0;
    // The after-glow is over and the enemy is not chasing: its hunt music calms down.
    virtual void calmHuntMusic() = 0;
    // ---- the look under a bed, each enemy with its own clip and its own turn of the views -------
    struct UnderBedLook {
        std::string_view clip;
        float clipSpeed;
        bool BedView::*viewTurns;  // the bed view's flag that turns it to this enemy
    };
    virtual UnderBedLook underBedLook() const = 0;
    // The other old enemy, who learns of the find as of a catch.
    virtual OldEnemyAI& otherEnemy() const = 0;

    // ---- the shared pieces -----------------------------------------------------------------------
    // The set-up both brains share: the camera, the agent, the patrol points "<stem>1".."<stem>N",
    // the head look, the first target (`firstPoint`, or the point of the scene's `number`), the
    // walk and the chase rules.
    void setUpPatrol(std::span<Place> points, std::string_view stem, int firstPoint);
    // The patrol point (1..`points`) a number stands for, two numbers to a point; 0 out of range.
    static int pointOfNumber(float number, int points);
    void setUpLook();  // the head looks at the camera, switched off for now
    void headLookAt(bool on);
    // Chase speeds, chase time and avoidance by difficulty and by which enemies play.
    void applyChaseRules();
    // Practice, or the other enemy plays alone: no doors, traps, teddy, footsteps.
    bool sitsOutExtras() const;
    // The other enemy plays alone: this one's hunt music stays out.
    bool leftOut() const;
    platform::nav::NavMeshAgent& agent() const;
    platform::anim::Animation& clips() const;
    void setAgentSpeed(float s);
    void setWalkClipSpeed(float s);
    void crossFade(std::string_view clip);
    // Cross-fades "idle" unless the moves are held.
    void idle();
    // Cross-fades to "idle" when stopped, else to the walk.
    void walkOrIdle();
    // The speed and walk speed of the current errand: the chase or the patrol.
    void speedBack();
    bool doorStops() const { return krollaSeeDoor || krollaSeeLockedDoor; }
    // For the idle watchdog: walking, or held at a door on the way (a long round passes doors
    // after the standing limit).
    bool onTheWay() const { return KrollaMoving || doorStops(); }
    bool targetIsPlayer() const { return target && target.get() == chaseTarget(); }
    // Rotates the forward direction toward `point` by at most `speed` × frame time radians.
    void turnToward(const platform::Vec3& point);
    // Turns to face `point` at once.
    void face(const platform::Vec3& point);
    void facePlayerBed();
    // At the bed of a player chased under it: the enemy stands facing the bed and, 3 s on, looks
    // under it and finds him.
    void underBedStep(float dt);
    // Seen diving under a bed: the chase heads for the bed's stand point. False when it does not.
    bool headForHidingBed();
    // The stopping distance and catch distance for the current target, and the agent's destination.
    void steerToTarget();
    // Walks to the newest marker of this enemy's own kind ("TempNavObjects") or of both.
    void hearingStep(const hearing::MarkerNames& ownMarker, platform::Transform* fallback);
    // The three door rays and what the door they find makes her do.
    void doorStep();
    // The patrol point after a locked door that would not open.
    void turnAwayFromLockedDoor();
    // ---- the steps of the patrol and the chase that both take alike ----------------------------
    void idleWatchdog(float dt);
    // Waits at a reached point, then draws the next one (unless a noise calls).
    void waitAtPoint(float dt);
    // A sighting, or the teddy in the player's hands, starts the chase and keeps it alive.
    void sighting();
    // Without a sighting for `howLongFollow` the chase turns into a search.
    void losingSight(float dt);
    // She looks about where she lost the player or found the marker, then walks on.
    void searching(float dt);
    // The ground under her feet chooses the footstep sounds.
    void groundStep();
    // The catch clock: true once the player has been within reach, seen, long enough.
    bool catchClockDone();
    fadeUpDownKrollaHunt& huntFader() const;
    // The hunt music on for this enemy, or off unless the other one still hunts.
    void huntMusic(bool on);
    void teddyMusicFade(bool on);
    // The teddy's red eyes, its music and the after-glow.
    void teddyAndEyes(float dt);
    void standUpAndHideCrouch();

private:
    void underBedCatch();
    void closedDoor(platform::GameObject& door);
    void lockedDoor(platform::GameObject& door);
    void cupboardDoor(platform::GameObject& door, std::string_view openClip);
    void noDoor();
    void clearDoor();
};

}  // namespace fivedays
