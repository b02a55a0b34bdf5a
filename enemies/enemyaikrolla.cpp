/*
 * Advances a patrolling and hunting enemy once per physics step. fixedUpdate drops the chase if
 * another enemy has the player, measures distances and, unless frozen() holds, runs patrol,
 * arrival, sight, search, doors and the catch in a fixed order. drawPoint and newNav choose the
 * next walk, and followPlayer takes target over during a chase. dropBearTrap runs beside these
 * steps as a timed sequence and is tied to them through droppingBeartrap.
 */
#include "enemies/enemyaikrolla.hpp"

#include <array>
#include <cmath>
#include <string>

#include "daycycle/krollarestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/krollafootstep.hpp"
#include "enemies/krollasounds.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/random/random.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/time/time.hpp"
#include "player/bedeyes.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

using platform::GameObject;
using platform::Sequence;
using platform::Transform;
using platform::Vec3;
using platform::wait;

namespace {

// This is the highest number a draw can give; drawPoint() adds 1 because the upper bound of the
// range is excluded.
constexpr int kNumbers = 2 * EnemyAIKrolla::kPatrolPoints;  // each point owns two numbers

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void EnemyAIKrolla::awake() {
    player = find("Player");
    setUpPatrol(nav, "krollaNav", 7);
}

void EnemyAIKrolla::onEnable() {
    // Serves as the fallback if the number drawn last stands for no point; otherwise newNav
    // replaces it.
    target = nav[0];
    newNav();
}

// ---- operations -----------------------------------------------------------------------------------

void EnemyAIKrolla::drawPoint(int low) {
    // Raising low cuts off the first points: 3 is the first number of point 2, and 15 the first of
    // point 8. Target changes only when newNav runs afterwards.
    number = static_cast<float>(random().range(low, kNumbers + 1));
}

void EnemyAIKrolla::drawAnyPoint() {
    drawPoint();
}

// After the search, unless she sits the extras out, she sets a trap where she searched.
void EnemyAIKrolla::searchEnded() {
    // The trap sequence starts with a wait of its own, so she walks on for a while before she
    // stops to set it.
    if (!sitsOutExtras()) startSequence(dropBearTrap());
}

// Works in two parts. The new walk is skipped when she is caught up in a catch, shot or stunned,
// but the clean-up of old markers below runs in those cases too.
void EnemyAIKrolla::newNav() {
    if (!playerGetCaught && !PlayerEscaped && !PlayerDead && !hitByGun && !getStunned) {
        headLookAt(false);
        krollaHearObject = false;
        startSequence(resetLockedDoorSee());
        setWalkClipSpeed(walkAnimSpeed);
        // While she sets a trap she has to stand, and dropBearTrap() restores the speed itself.
        if (!droppingBeartrap) setAgentSpeed(walkSpeed);
        safeTimer = 0;
        // A result of 0 keeps the present target.
        if (int point = pointOfNumber(number, kPatrolPoints)) target = &patrolPoint(point);
    }
    for (const char* name : {"TempNav(Clone)", "TempNav(Clone)Old"})
        if (GameObject* old = find(name)) destroy(*old);
    // After a normal start of a walk krollaHearObject is false and the noise markers go. If the
    // first part was skipped while she was following a noise, they stay. With the old man playing
    // alone they are left untouched.
    if (!krollaHearObject && game_mode::enemySelection(settings()) != EnemySelection::GrandpaOnly) {
        NPoints.clear();
        for (GameObject* marker : findAllWithTag("noiseobject")) {
            NPoints.emplace_back(marker);
            destroy(*marker);
        }
    }
}

// Repeated on the steps of a chase, which keeps target current and the search clock at zero. It
// also ends the stand for a trap, so a chase can move her at once.
void EnemyAIKrolla::followPlayer() {
    if (playerGetCaught || PlayerEscaped || PlayerDead || hitByGun || getStunned) return;
    droppingBeartrap = false;
    if (!doorStops()) setAgentSpeed(krollasFollowSpeed);
    agent().stoppingDistance = 2;
    walkOrIdle();
    setWalkClipSpeed(krollasAnimFollowSpeed);
    target = chaseTarget();
    timerSearch = 0;
    startTimerSearch = KrollaSearching = false;
}

// Turns toward target, which followPlayer() has set to the player during a chase.
void EnemyAIKrolla::facePlayer() {
    if (!seePlayer || hitByGun || getStunned || !target) return;
    turnToward(target->position());
}

void EnemyAIKrolla::KrollaDecisions() {
    if (hitByGun || getStunned) return;
    if (krollaIsFollow) {
        // In a chase she turns to him below 4 and counts him as gone above 6. Between the two, at
        // 5 for example, nothing changes, so playerNearKrolla does not flicker at one limit.
        if (distance < 4) {
            facePlayer();
            return;
        }
        if (distance > 6) playerNearKrolla = false;
        return;
    }
    // Outside a chase the flag also stays while she is heading for the player or about to strike.
    if (distance > 6 && !targetIsPlayer() && !KrollaGonnaSmack) playerNearKrolla = false;
}

Transform* EnemyAIKrolla::chaseTarget() const {
    // Without a player object target becomes null, and fixedUpdate then falls back to nav[0].
    return player ? &player->transform() : nullptr;
}

void EnemyAIKrolla::setFootstepSurface(bool grus, bool floor, bool water) {
    auto& steps = animationHolder->require<KrollaFootstep>();
    steps.walkGrus = grus;
    steps.walkFloor = floor;
    steps.walkWater = water;
}

bool playerCaught::*EnemyAIKrolla::takeFlag() const {
    return &playerCaught::krollaTakePlayer;
}

void EnemyAIKrolla::claimPlayerFromOther() {
    auto& oldMan = granpa->require<EnemyAIGrandpa>();
    // Marking him as caught too makes his guarded() true and wakes him if he is asleep.
    oldMan.krollaGetPlayer = oldMan.playerGetCaught = true;
}

OldEnemyAI::UnderBedLook EnemyAIKrolla::underBedLook() const {
    return {"lookBed", 1, &BedView::lookAtKrolla};
}
OldEnemyAI& EnemyAIKrolla::otherEnemy() const {
    return granpa->require<EnemyAIGrandpa>();
}

bool fadeUpDownKrollaHunt::*EnemyAIKrolla::huntingFlag() const {
    return &fadeUpDownKrollaHunt::krollaHunting;
}
bool fadeUpDownKrollaHunt::*EnemyAIKrolla::otherHuntingFlag() const {
    return &fadeUpDownKrollaHunt::grandpaHunting;
}

void EnemyAIKrolla::glowEyes(bool on) {
    krollaEyeColor->require<platform::render::Renderer>().material(0).setColor(on ? kRedEyes : kGreyEyes);
}

void EnemyAIKrolla::calmHuntMusic() {
    fadeUpDownKrollaHunt& music = huntFader();
    music.krollaHunting = music.startFade = false;
}

// Sets the flag without starting Playercaught(); frozen() then holds and her ordinary steps stop.
void EnemyAIKrolla::playerFallDead() {
    playerGetCaught = true;
    setAgentSpeed(0);
    crossFade("idle");
}

// ---- the catch and the trap -------------------------------------------------------------------------

Sequence EnemyAIKrolla::dropBearTrap() {
    // The three waits of 10, 1 and 4 add up to 15. Her state can change during each of them, so
    // the flags are tested again after each wait.
    co_await wait(10);
    if ((krollaIsFollow && doorStops() && seePlayerTimer) || hitByGun || getStunned) co_return;
    setAgentSpeed(0);
    // Keeps stoppedOrMoving() and newNav() from setting her walking again while she stands here.
    droppingBeartrap = true;
    crossFade("idle");
    co_await wait(1);
    if (hitByGun) co_return;
    // A noise heard in the meantime cancels the trap but not the rest of the sequence, which still
    // gives her the walking speed back.
    if (!krollaHearObject && !getStunned) {
        // Any nonzero setting selects the nightmare trap.
        const GameObject& trap = settings().getInt(keys::NightMareOnOff) != 0 ? *bearTrapNightmare : *bearTrap;
        instantiate(trap, bearTrapSP->position(), bearTrapSP->rotation());
    }
    co_await wait(4);
    if (hitByGun || getStunned) co_return;
    droppingBeartrap = false;
    // If a chase has begun by now, the next followPlayer() call sets the chase speed again unless
    // a door stops her.
    setAgentSpeed(walkSpeed);
    walkOrIdle();
}

// ---- the physics step -------------------------------------------------------------------------------

bool EnemyAIKrolla::frozen() const {
    // hitByGun is missing here, so the steps behind this test have to check it themselves.
    return playerGetCaught || PlayerEscaped || PlayerDead || anotherEnemyHasPlayer() || getStunned;
}

void EnemyAIKrolla::fixedUpdate() {
    const float dt = time().deltaTime();
    // Stands outside the frozen() block, because a catch freezes the other steps but she should
    // still turn.
    if (playerGetCaught && target) turnToward(target->position());
    if (anotherEnemyHasPlayer()) {
        setAgentSpeed(0);
        crossFade("idle");
        // Clearing these flags ends her own hunt, so she does not resume it from old state later.
        krollaIsFollow = attackingPlayer = huntPlayer = false;
        beforeHitTimer = 0;
    }
    if (!sitsOutExtras()) teddyAndEyes(dt);
    // A hit or a stun keeps the last measured distances.
    if (!hitByGun && !getStunned) {
        if (target) distanceWaypoint = glm::distance(transform().position(), target->position());
        distance = glm::distance(krollaEye->position(), playerPos->position());
    }
    // Later steps work with target, so a missing one is replaced before they run.
    if (!target) target = nav[0];
    if (!frozen()) {
        idleWatchdog(dt);
        stoppedOrMoving(dt);
        steerToTarget();
        arrival();
        waitAtPoint(dt);
        sighting();
        losingSight(dt);
        searching(dt);
        if (!sitsOutExtras() && !anotherEnemyHasPlayer()) doorStep();
        groundStep();
        // A catch that begins in this step skips the chase code, which could otherwise change
        // target again.
        if (!catchTest()) bedAndChase(dt);
        if (playerNearKrolla && !playerGetCaught && !anotherEnemyHasPlayer() && !PlayerEscaped && !PlayerDead &&
            !playerHiding)
            turnToward(playerPos->position());
    }
    // Both calls come last so that their zero speed outlasts whatever the steps above set; a hit
    // takes precedence over a stun.
    if (hitByGun) shot();
    if (getStunned && !hitByGun) stunned();
}

void EnemyAIKrolla::stoppedOrMoving(float dt) {
    if (stopped()) {
        // During the look under the bed she stands too, but that must not count as a halt or feed
        // the stand-still clock.
        if (hitByGun || getStunned || krollaLookUnderBed) return;
        KrollaMoving = false;
        if (!stopWalk) {
            // Acts as a latch: the clip is faded in once per halt, and setting off clears it.
            stopWalk = true;
            if (!attackingPlayer && !huntPlayer && stopped())
                crossFade(krollaHearObject ? searchClip() : std::string_view("idle"));
        }
        if (sitsOutExtras()) return;
        // More than kStandStillWatchdog of unbroken standing sends her to a freshly drawn point,
        // which frees her when she is stuck.
        safeTimerStandStill += dt;
        if (safeTimerStandStill > kStandStillWatchdog) {
            safeTimerStandStill = 0;
            drawPoint();
            newNav();
        }
        return;
    }
    if (krollaLookUnderBed || playerGetCaught || anotherEnemyHasPlayer() || hitByGun || getStunned) return;
    KrollaMoving = true;
    if (krollaIsFollow) {
        if (seePlayer && stopWalk) {
            stopWalk = false;
            crossFade(walkClip());
            setWalkClipSpeed(krollasAnimFollowSpeed);
            agent().stoppingDistance = 2;
        }
    } else if (!doorStops() && !droppingBeartrap && stopWalk) {
        stopWalk = false;
        crossFade(walkClip());
        setWalkClipSpeed(walkAnimSpeed);
        setAgentSpeed(walkSpeed);
    }
    safeTimerStandStill = 0;
}

// Handles reaching target, but leaves it alone while she sees or follows the player or is already
// searching.
void EnemyAIKrolla::arrival() {
    if (krollaLookUnderBed || hitByGun || getStunned || !target) return;
    if (seePlayer || krollaIsFollow || startTimerSearch) return;
    auto& legs = agent();
    // A pending path gives no usable distance, so the test waits for it. Being close enough is not
    // sufficient either: if a path is left she must also have stopped.
    if (legs.pathPending() || legs.remainingDistance() > legs.stoppingDistance) return;
    if (legs.hasPath() && !stopped()) return;
    // Two points are only passed through and send her straight on. From nav[0] the draw leaves out
    // point 1, where she stands, and from nav[6] it leaves out points 1 to 7, so she does not turn
    // back.
    if (target.get() == nav[0].get()) {
        krollaHearObject = false;
        drawPoint(3);  // points 2..16
        newNav();
    } else if (target.get() == nav[6].get()) {
        krollaHearObject = false;
        drawPoint(15);  // points 8..16
        newNav();
    } else if (waypointStart && !waypointStop) {
        legs.stoppingDistance = 2;
        // The idle clock times the wait from here: a long walk and the wait after it are no stall.
        timer = safeTimer = 0;
        // Swapping the two flags makes this branch run once per arrival.
        waypointStop = true;
        waypointStart = false;
        // A target with the noise marker's name is where she heard something, so a search begins
        // there.
        if (target->gameObject().name() == hearing::kKrollaMarkerNames.current)
            startTimerSearch = KrollaSearching = true;
    }
}

bool EnemyAIKrolla::catchTest() {
    if (!catchClockDone() || krollaLookUnderBed || hitByGun || getStunned) return false;
    // Raised at once, so frozen() holds from the next step and the sequence cannot be started
    // twice.
    playerGetCaught = true;
    dontHitPlayer = false;
    attackingPlayer = true;
    startSequence(Playercaught());
    face(playerPos->position());
    return true;
}

void EnemyAIKrolla::bedAndChase(float dt) {
    if (playerGetCaught || anotherEnemyHasPlayer() || hitByGun || getStunned) return;
    underBedStep(dt);
    // Has to precede KrollaDecisions(), which may turn her toward target.
    if (!playerHidingUnderBed && krollaIsFollow) followPlayer();
    if (krollaHearObject && !seePlayer && !krollaIsFollow) {
        // Going to a noise ends the stand for a trap, and so does heading for the bed below.
        hearingStep(hearing::kKrollaMarkerNames, nav[8].get());
        droppingBeartrap = stopSeeLockedDoor = false;
    }
    if (headForHidingBed()) droppingBeartrap = false;
    KrollaDecisions();
}

// Runs on each step after a hit, but ragdollSpawn lets the part below it happen once.
void EnemyAIKrolla::shot() {
    huntMusic(false);
    if (ragdollSpawn) return;
    gameController->require<krollaRestartReal>().krollaRagdollSpawn = true;
    ragdollSpawn = true;
    setAgentSpeed(0);
    krollaHitByGun();
    huntPlayer = playerHaveTeddy = false;
    teddyMusicFade(false);
}

// Holds her still with the "Stunned" clip on each step; the changes below the latch are made only
// on the first.
void EnemyAIKrolla::stunned() {
    setAgentSpeed(0);
    crossFade("Stunned");
    huntMusic(false);
    if (krollaIsStunned) return;
    krollaIsStunned = true;
    auto& restart = gameController->require<krollaRestartReal>();
    restart.KrollaIsStunned = true;
    huntPlayer = false;
    // Must stay below the latch, since a reset on each step would keep the timer from advancing.
    restart.stunnedTimer = 0;
    headLookAt(false);
    playerHaveTeddy = krollaIsFollow = false;
    teddyMusicFade(false);
}

FIVEDAYS_DESCRIBE(EnemyAIKrolla, OldEnemyAI) {
    using E = EnemyAIKrolla;
    // The fields and methods of this class are added here under fixed strings, so a renamed member
    // can keep its old string.
    d.field("krollaEye", &E::krollaEye)
        .field("granpa", &E::granpa)
        .field("bearTrap", &E::bearTrap)
        .field("bearTrapNightmare", &E::bearTrapNightmare)
        .field("bearTrapSP", &E::bearTrapSP)
        .field("krollaEyeColor", &E::krollaEyeColor)
        .field("granpaGetPlayer", &E::granpaGetPlayer)
        .field("droppingBeartrap", &E::droppingBeartrap)
        .field("krollaIsStunned", &E::krollaIsStunned)
        .method("newNav", &E::newNav)
        .method("followPlayer", &E::followPlayer)
        .method("facePlayer", &E::facePlayer)
        .method("KrollaDecisions", &E::KrollaDecisions)
        .method("Playercaught", &E::Playercaught)
        .method("dropBearTrap", &E::dropBearTrap)
        .method("krollaHitByGun", &E::krollaHitByGun)
        .method("playerFallDead", &E::playerFallDead);
}

}  // namespace fivedays
