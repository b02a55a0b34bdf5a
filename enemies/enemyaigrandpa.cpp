/*
 * Drives one enemy as a set of boolean states that fixedUpdate advances once per physics step.
 * Each step measures distances, then, unless guarded() holds, sends the nav agent to target and
 * handles arrival; sleep, sight, search, doors, aiming and the catch follow in that order. Patrol
 * and chase share target: drawPoint picks a number and newNav turns it into the next point, while
 * followPlayer takes target over during a chase. The shot and stunned states are handled at the
 * end of the step.
 */
#include "enemies/enemyaigrandpa.hpp"

#include <cmath>
#include <string>

#include "daycycle/granparestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/granpafootstep.hpp"
#include "enemies/krollasounds.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/time/time.hpp"
#include "player/bedeyes.hpp"
#include "player/fpscontrollernew.hpp"
#include "settings/difficulty.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

using platform::GameObject;
using platform::Sequence;
using platform::Transform;
using platform::wait;

// ---- set-up ---------------------------------------------------------------------------------------

void EnemyAIGrandpa::awake() {
    // A dedicated chase point on the player may be absent; then he heads for the player himself.
    GameObject* see = find("PlayerSee");
    if (!see) see = find("Player");
    // Stays null when neither object exists, and chaseTarget() then returns null as well.
    playerSeePoint = see ? &see->transform() : nullptr;
    Sleepingtimer = Sleepingtime;
    setUpPatrol(nav, "granpaNav", 4);
    // Only a difficulty that supplies a value replaces the delay; otherwise the field keeps its
    // own, 1.5 by default.
    if (const DifficultyRules* rules = currentRules(settings()); rules && rules->beforeShootTime)
        beforeShootTime = *rules->beforeShootTime;
}

void EnemyAIGrandpa::onEnable() {
    // Whenever his brain starts (also on his return after a shot) he is up, not on the sofa.
    SleepingGranpa->setActive(false);
    // This is the fallback: newNav replaces it when the number drawn last stands for a point.
    target = nav[0];
    newNav();
}

void EnemyAIGrandpa::onTriggerEnter(platform::physics::Collider& other) {
    if (granpaSleeping || hitByGun || getStunned || game_mode::isPractice(settings()) ||
        game_mode::enemySelection(settings()) == EnemySelection::KrollaOnly ||
        !other.gameObject().compareTag("shotgun"))
        return;
    // The weapon flag lives on the game controller, where aiming() reads it each step. The touched
    // shotgun is destroyed because shotgunHand takes its place.
    gameController->require<granpaRestartReal>().granpaHoldWeapon = true;
    shotgunHand->setActive(true);
    destroy(other.gameObject());
}

void EnemyAIGrandpa::onTriggerStay(platform::physics::Collider& other) {
    if (!granpaSleeping) OldEnemyAI::onTriggerStay(other);
}

void EnemyAIGrandpa::onTriggerExit(platform::physics::Collider& other) {
    if (!granpaSleeping) OldEnemyAI::onTriggerExit(other);
}

// ---- operations -----------------------------------------------------------------------------------

void EnemyAIGrandpa::drawPoint(int low, int high) {
    // The defaults draw 1 to 18, and 7 and 8 both mean point 4. Only the number changes here;
    // target stays as it is until newNav runs.
    number = static_cast<float>(random().range(low, high));
}

void EnemyAIGrandpa::drawAnyPoint() {
    drawPoint();
}

// Starts a walk to the point of the number drawn last, so callers that want a new point draw
// first. It also drops a noise he was following and lets the laugh play again in the next chase.
void EnemyAIGrandpa::newNav() {
    if (playerGetCaught || PlayerEscaped || PlayerDead || hitByGun || getStunned) return;
    headLookAt(false);
    // sleep() clears granpaSleeping before it calls newNav; in the other order this return would
    // leave him awake without a new target.
    if (granpaSleeping) return;
    setWalkClipSpeed(walkAnimSpeed);
    // aiming() has set the speed to 0 for the shot, and walking speed here would make him slide
    // during it.
    if (!granpaWillShoot) setAgentSpeed(walkSpeed);
    startSequence(resetLockedDoorSee());
    krollaHearObject = false;
    safeTimer = 0;
    granpaSeeSound = false;
    // A result of 0 leaves target unchanged. Number 18 gives point 9, which is nav[8].
    if (int point = pointOfNumber(number, kPatrolPoints)) target = &patrolPoint(point);
}

// Called again on the steps of a chase, so target keeps following the chase point and the search
// clock stays at zero until the chase ends.
void EnemyAIGrandpa::followPlayer() {
    if (playerGetCaught || PlayerEscaped || PlayerDead || hitByGun || getStunned) return;
    if (!doorStops() && !granpaWillShoot) setAgentSpeed(krollasFollowSpeed);
    agent().stoppingDistance = 2;
    walkOrIdle();
    setWalkClipSpeed(krollasAnimFollowSpeed);
    target = chaseTarget();
    timerSearch = 0;
    startTimerSearch = KrollaSearching = false;
}

// Turns toward target, not toward the player directly; in a chase followPlayer has set target to
// the chase point.
void EnemyAIGrandpa::facePlayer() {
    if (!seePlayer || hitByGun || getStunned || !target) return;
    turnToward(target->position());
}

void EnemyAIGrandpa::KrollaDecisions() {
    if (hitByGun || getStunned) return;
    if (krollaIsFollow) {
        // With the default range of 14, aiming at distance 10 takes this branch, so
        // playerNearKrolla is kept although 10 is above 6. At distance 5 without aiming neither
        // branch applies, since 5 is above the reach of 3.5, and nothing changes.
        if ((distance < shootDistance && granpaWillShoot && !noRotate) || (distance < attackDistance && seePlayer))
            facePlayer();
        else if (distance > 6)
            playerNearKrolla = false;
        return;
    }
    if (distance > 6 && !KrollaGonnaSmack) playerNearKrolla = false;
}

void EnemyAIGrandpa::setFootstepSurface(bool grus, bool floor, bool water) {
    auto& steps = animationHolder->require<GranpaFootstep>();
    steps.walkGrus = grus;
    steps.walkFloor = floor;
    steps.walkWater = water;
}

bool playerCaught::*EnemyAIGrandpa::takeFlag() const {
    return &playerCaught::granpaTakePlayer;
}

void EnemyAIGrandpa::claimPlayerFromOther() {
    krolla->require<EnemyAIKrolla>().granpaGetPlayer = true;
}

OldEnemyAI::UnderBedLook EnemyAIGrandpa::underBedLook() const {
    return {"underbed", 1.25f, &BedView::lookAtGranpa};
}
OldEnemyAI& EnemyAIGrandpa::otherEnemy() const {
    return krolla->require<EnemyAIKrolla>();
}

bool fadeUpDownKrollaHunt::*EnemyAIGrandpa::huntingFlag() const {
    return &fadeUpDownKrollaHunt::grandpaHunting;
}
bool fadeUpDownKrollaHunt::*EnemyAIGrandpa::otherHuntingFlag() const {
    return &fadeUpDownKrollaHunt::krollaHunting;
}

// His after-glow calms the day's hunt music, whatever the look.
void EnemyAIGrandpa::calmHuntMusic() {
    KrollaHuntMusicHolder->require<fadeUpDownKrollaHunt>().grandpaHunting = false;
}

// Keeps the idle and search clips from cutting off "shootGun".
void EnemyAIGrandpa::crossFadeUnlessAiming(std::string_view clip) {
    if (!granpaWillShoot) crossFade(clip);
}

// Sets the caught flag without starting Playercaught(). The flag alone makes guarded() true, which
// ends patrol and steering.
void EnemyAIGrandpa::playerFallDead() {
    playerGetCaught = true;
    setAgentSpeed(0);
    crossFadeUnlessAiming("idle");
}

// The two objects are switched in opposite directions, so he is never shown both asleep and up.
void EnemyAIGrandpa::showSleeper(bool asleep) {
    SleepingGranpa->setActive(asleep);
    krollaDisaper->setActive(!asleep);
}

// ---- the catch --------------------------------------------------------------------------------------

// ---- the physics step -------------------------------------------------------------------------------

bool EnemyAIGrandpa::guarded() const {
    // hitByGun is not part of this test, which is why stoppedOrMoving() and arrival() check it
    // themselves.
    return playerGetCaught || PlayerEscaped || PlayerDead || anotherEnemyHasPlayer() || getStunned;
}

bool EnemyAIGrandpa::sleepsOut() const {
    return game_mode::isPractice(settings()) || game_mode::enemySelection(settings()) == EnemySelection::KrollaOnly;
}

void EnemyAIGrandpa::fixedUpdate() {
    const float dt = time().deltaTime();
    if (!sitsOutExtras()) teddyAndEyes(dt);
    if (playerGetCaught && target) turnToward(target->position());
    if (anotherEnemyHasPlayer()) {
        setAgentSpeed(0);
        crossFade("idle");
    }
    // A hit or a stun leaves both distances at their last measured values.
    if (!hitByGun && !getStunned) {
        if (target) distanceWaypoint = glm::distance(transform().position(), target->position());
        distance = glm::distance(granpaEye->position(), playerPos->position());
    }
    // The destination below dereferences target, so a missing one falls back to the first patrol
    // point.
    if (!target) target = nav[0];
    if (!guarded()) {
        idleWatchdog(dt);
        stoppedOrMoving(dt);
        // Has to come after stoppedOrMoving(), which may have set 2, so that arrival() compares
        // against 1.5.
        agent().stoppingDistance = 1.5f;
        attackDistance = 3.5f;  // his target is never the player himself
        agent().setDestination(target->position());
        arrival();
    }
    // From here on the steps also run while guarded() is true. sleep() depends on that, because a
    // caught player is one of the things that wake him.
    sleep(dt);
    waitAtPoint(dt);
    sighting();
    losingSight(dt);
    searching(dt);
    if (!sitsOutExtras() && !anotherEnemyHasPlayer()) doorStep();
    groundStep();
    aiming(dt);
    // catchTest() can return false although playerGetCaught is already set, for instance while its
    // clock is still running, hence the second condition.
    if (!catchTest() && !playerGetCaught) {
        bedAndHearing(dt);
        if (playerNearKrolla && !granpaSleeping && !anotherEnemyHasPlayer() && !PlayerEscaped && !PlayerDead &&
            !playerHiding)
            turnToward(playerPos->position());
    }
    // A hit takes precedence over a stun: with both flags set only shot() runs.
    if (hitByGun) shot();
    if (getStunned && !hitByGun) stunned();
}

// stopWalk remembers which side he is on, so a clip is faded in when he halts or sets off and not
// again on each step.
void EnemyAIGrandpa::stoppedOrMoving(float dt) {
    if (hitByGun || getStunned) return;
    if (stopped()) {
        KrollaMoving = false;
        if (!stopWalk) {
            stopWalk = true;
            if (!attackingPlayer && !huntPlayer)
                crossFadeUnlessAiming(krollaHearObject ? searchClip() : std::string_view("idle"));
        }
        if (sleepsOut() || granpaSleeping) return;
        // Frees him when he is stuck: after more than 40 of unbroken standing he draws any point
        // and walks on. Moving sets the clock back to zero.
        safeTimerStandStill += dt;
        if (safeTimerStandStill > kStandStillWatchdog) {
            safeTimerStandStill = 0;
            drawPoint();
            newNav();
        }
        return;
    }
    KrollaMoving = true;
    if (krollaIsFollow && seePlayer) {
        // The flag limits the laugh to one per chase; newNav clears it.
        if (!granpaSeeSound) {
            granpaSeeSound = true;
            krollaSounds->require<KrollaSounds>().krollaSkrattar();
        }
        if (!granpaWillShoot && stopWalk) {
            stopWalk = false;
            crossFade(walkClip());
            setWalkClipSpeed(krollasAnimFollowSpeed);
            agent().stoppingDistance = 2;
        }
    } else if (!krollaIsFollow && !doorStops() && !granpaWillShoot && stopWalk) {
        stopWalk = false;
        crossFade(walkClip());
        setWalkClipSpeed(walkAnimSpeed);
        setAgentSpeed(walkSpeed);
    }
    safeTimerStandStill = 0;
}

// Decides what comes next once he has reached target. A chase, a player in sight or a running
// search has priority and leaves the arrival unhandled.
void EnemyAIGrandpa::arrival() {
    if (hitByGun || getStunned || !target) return;
    if (seePlayer || krollaIsFollow || startTimerSearch) return;
    auto& legs = agent();
    // The remaining distance means nothing while a path is still being computed. Afterwards 1.2
    // left is within 1.5, but if he still has a path he must also have come to a halt.
    if (legs.pathPending() || legs.remainingDistance() > legs.stoppingDistance) return;
    if (legs.hasPath() && !stopped()) return;
    const Transform* at = target.get();
    if (at == nav[8].get()) {
        if (!sleepsOut()) {
            fallAsleep();
            return;
        }
        // Where he does not sleep, the sofa is only a point to pass through, with the same draw as
        // after waking.
        krollaHearObject = false;
        drawPoint(1, 9);  // points 1..4
        newNav();
    } else if (at == nav[2].get()) {
        drawPoint(7);  // points 4..9
        newNav();
    } else if (at == nav[1].get()) {
        krollaHearObject = false;
        drawPoint(5);  // points 3..9
        newNav();
    } else if (waypointStart && !waypointStop) {
        legs.stoppingDistance = 2;
        // The idle clock times the wait from here: a long walk and the wait after it are no stall.
        timer = safeTimer = 0;
        waypointStop = true;
        waypointStart = false;
        crossFadeUnlessAiming("idle");
        // Reaching a noise marker instead of a patrol point starts a search on the spot. The
        // marker is recognised by its object name.
        if (target->gameObject().name() == hearing::kGranpaMarkerNames.current)
            startTimerSearch = KrollaSearching = true;
    }
}

void EnemyAIGrandpa::fallAsleep() {
    // While he sleeps his target is still nav[8], so arrival() comes here again on later steps;
    // this return makes the change happen once.
    if (granpaSleeping) return;
    granpaSleeping = true;
    showSleeper(true);
    safeTimer = 0;
}

// Counts down only while he sleeps, 30 by default, and wakes him at zero. A hit or a stun refills
// the clock without waking him here.
void EnemyAIGrandpa::sleep(float dt) {
    if (granpaSleeping) Sleepingtimer -= dt;
    if (hitByGun || getStunned) {
        Sleepingtimer = Sleepingtime;
        return;
    }
    if (!granpaSleeping) return;
    const bool someoneHasPlayer = playerGetCaught || krollaGetPlayer ||
                                  player->require<FPSControllerNEW>().playerCaught || monsterGetPlayer ||
                                  vexandriaGetPlayer;
    // Emptying the clock makes the test below pass in this same call, so he wakes without delay.
    if (someoneHasPlayer || PlayerEscaped || PlayerDead || playerHaveTeddy) Sleepingtimer = 0;
    if (Sleepingtimer > 0) return;
    granpaSleeping = false;
    krollaHearObject = false;
    Sleepingtimer = Sleepingtime;
    showSleeper(false);
    drawPoint(1, 9);  // points 1..4
    newNav();
}

// With his shotgun, a player seen at range beyond his reach is aimed at; the clip fires the shot.
void EnemyAIGrandpa::aiming(float dt) {
    if (!gameController->require<granpaRestartReal>().granpaHoldWeapon) return;
    const bool shootGunPlaying = clips().isPlaying("shootGun");
    // With the defaults this is the band between 3.5 and 14; closer than that the catch takes
    // over.
    if (distance < shootDistance && distance > attackDistance && !playerGetCaught) {
        if (!krollaIsFollow) return;
        if (!playerHidingNotTouch && timerSee == 0 && seePlayer) {
            // Time adds up only while he sees the player, and sightLost() resets it, so the delay
            // has to be served in one sighting.
            beforeShootTimer += dt;
            if (beforeShootTimer > beforeShootTime) {
                granpaWillShoot = true;
                const bool anyoneHasPlayer =
                    anotherEnemyHasPlayer() || player->require<FPSControllerNEW>().playerCaught;
                // The aim is already held at this point, but the clip starts only if he is free to
                // shoot and nobody has the player.
                if (!krollaLookUnderBed && !hitByGun && !getStunned && !anyoneHasPlayer) {
                    crossFade("shootGun");
                    constexpr float kPlayback[] = {0.7f, 0.8f, 1, 1.2f};
                    const int level = game_mode::difficultyValue(settings());
                    // Playback follows the difficulty: level 0 plays at 0.7 and level 3 at 1.2.
                    // The range check keeps other values from indexing outside the array, and the
                    // speed then stays as it was.
                    if (level >= 0 && level <= 3) clips()["shootGun"].speed = kPlayback[level];
                    setAgentSpeed(0);
                    // Starting again from zero puts the full delay before the next shot.
                    beforeShootTimer = 0;
                }
            }
        }
    } else if (!shootGunPlaying) {
        // A player who leaves the band does not cut a running shot short; the hold ends once the
        // clip is over.
        granpaWillShoot = false;
    }
    if (krollaIsFollow && !playerHidingNotTouch && distance != shootDistance && !clips().isPlaying("shootGun"))
        granpaWillShoot = false;
}

// True means the player is taken, by him now or by anyone before, and fixedUpdate then skips the
// bed and hearing steps.
bool EnemyAIGrandpa::catchTest() {
    if (!catchClockDone() || krollaLookUnderBed || hitByGun || getStunned) return false;
    if (playerGetCaught || krollaGetPlayer) return true;
    if (monsterGetPlayer || vexandriaGetPlayer) return true;
    // Set before the sequence starts; on later steps the test above sees it and does not start a
    // second catch.
    playerGetCaught = true;
    dontHitPlayer = false;
    attackingPlayer = true;
    startSequence(Playercaught());
    face(playerPos->position());
    return true;
}

void EnemyAIGrandpa::bedAndHearing(float dt) {
    if (anotherEnemyHasPlayer() || granpaSleeping || hitByGun || getStunned) return;
    underBedStep(dt);
    // Comes before KrollaDecisions(), which may turn him toward target, so that target is already
    // the chase point.
    if (!playerHidingUnderBed && krollaIsFollow) followPlayer();
    if (krollaHearObject && !seePlayer && !krollaIsFollow) {
        hearingStep(hearing::kGranpaMarkerNames, nav[8].get());
        stopSeeLockedDoor = false;
    }
    headForHidingBed();
    KrollaDecisions();
}

// The music and the aim are cut on each step after a hit, while the part below ragdollSpawn
// happens once.
void EnemyAIGrandpa::shot() {
    huntMusic(false);
    granpaWillShoot = false;
    if (ragdollSpawn) return;
    gameController->require<granpaRestartReal>().granpaRagdollSpawn = true;
    ragdollSpawn = true;
    setAgentSpeed(0);
    krollaHitByGun();
    huntPlayer = playerHaveTeddy = false;
    teddyMusicFade(false);
}

// Speed 0 and the "Stunned" clip are applied again on each step, which overrides what the earlier
// steps chose.
void EnemyAIGrandpa::stunned() {
    setAgentSpeed(0);
    crossFade("Stunned");
    huntMusic(false);
    // Without this return stunnedTimer would be put back to 0 on each step and could not advance.
    if (granpaIsStunned) return;
    granpaIsStunned = true;
    auto& restart = gameController->require<granpaRestartReal>();
    restart.GranpaIsStunned = true;
    restart.stunnedTimer = 0;
    // This tag differs from the "shotgun" that onTriggerEnter() looks for.
    shotgunHand->setTag("shotgungranpa");
    granpaWillShoot = false;
    huntPlayer = false;
    headLookAt(false);
    playerHaveTeddy = krollaIsFollow = false;
    teddyMusicFade(false);
}

FIVEDAYS_DESCRIBE(EnemyAIGrandpa, OldEnemyAI) {
    using E = EnemyAIGrandpa;
    // playerSeePoint and nav are not listed, since awake() finds them by object name.
    d.field("granpaEye", &E::granpaEye)
        .field("krolla", &E::krolla)
        .field("SleepingGranpa", &E::SleepingGranpa)
        .field("player", &E::player)
        .field("shotgunHand", &E::shotgunHand)
        .field("redEyes", &E::redEyes)
        .field("shootDistance", &E::shootDistance)
        .field("Sleepingtime", &E::Sleepingtime)
        .field("krollaGetPlayer", &E::krollaGetPlayer)
        .field("granpaSleeping", &E::granpaSleeping)
        .field("Sleepingtimer", &E::Sleepingtimer)
        .field("granpaWillShoot", &E::granpaWillShoot)
        .field("granpaSeeSound", &E::granpaSeeSound)
        .field("granpaIsStunned", &E::granpaIsStunned)
        .field("noRotate", &E::noRotate)
        .field("beforeShootTimer", &E::beforeShootTimer)
        .field("beforeShootTime", &E::beforeShootTime)
        .method("newNav", &E::newNav)
        .method("followPlayer", &E::followPlayer)
        .method("facePlayer", &E::facePlayer)
        .method("KrollaDecisions", &E::KrollaDecisions)
        .method("Playercaught", &E::Playercaught)
        .method("krollaHitByGun", &E::krollaHitByGun)
        .method("playerFallDead", &E::playerFallDead);
}

}  // namespace fivedays
