/*
 * Holds the steps the two old enemies share: patrolling, hearing, doors, sight, chase, search and
 * the two kinds of catch. The steps pass little to each other directly and work through common
 * state: krollaIsFollow and seePlayer say which mode she is in, the timers say for how long, and
 * target says where she heads. Patrol, hearing and the bed steps choose target, and
 * steerToTarget() passes its position to the agent. She is made to stand by an agent speed of 0,
 * so a step that stops her relies on speedBack(), noDoor() or a later step to set the speed again.
 * What differs between the enemies comes from hooks such as walkClip(), idleLimits() and
 * huntingFlag(). setUpPatrol() has to run first, since it fills the agent handle and the points.
 */
#include "enemies/old_enemy.hpp"

#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "daycycle/playercaught.hpp"
#include "daycycle/playercaughtunderbed.hpp"
#include "daycycle/playerdead.hpp"
#include "enemies/krollasounds.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "menu/fadeupdownteddymusic.hpp"
#include "menu/soundeffects.hpp"
#include "platform/animation/animation.hpp"
#include "platform/animation/head_look_at.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/time/time.hpp"
#include "player/bedeyes.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/playercrawl.hpp"
#include "settings/difficulty.hpp"

namespace fivedays {

using platform::GameObject;
using platform::Transform;
using platform::Vec3;

namespace {

// The doors the rays know, first match wins; a hit that no row takes is "no door in the way". The
// locked doors she leaves alone are no door to her; for a moment after giving up on one she
// ignores every locked door.
enum class DoorKind { Closed, Locked, Cupboard };
// openClip is read for cupboards only. closedDoor() and lockedDoor() name "HouseDoorOpen"
// themselves, so a new clip for those two kinds has to be changed there as well.
struct DoorRow {
    std::string_view tag;
    DoorKind kind;
    std::string_view openClip;
};
constexpr std::array kDoorRows{
    DoorRow{"innerdoorclosed", DoorKind::Closed, "HouseDoorOpen"},
    DoorRow{"innerdoorlocked", DoorKind::Locked, "HouseDoorOpen"},
    DoorRow{"gardeclosed", DoorKind::Cupboard, "openGardedoor"},  // wardrobe
    DoorRow{"luckalclosed", DoorKind::Cupboard, "luckaLopen"},    // hatch
};
constexpr std::string_view kRattleClip = "HouseDoorLocked";
// Locked doors she neither rattles nor forces: the start room's and the shed's.
constexpr std::array<std::string_view, 2> kDoorsLeftLocked{"CellarDoor", "ShedDoorHolder"};
// Seconds, all read against the one clock seeClosedDoorTimer. At a locked door she rattles up to
// 2, just waits until 4, plays the opening clip from 4 on and gives up at 10; a closed door opens
// at 2.
constexpr float kDoorOpensAfter = 2, kRattleFor = 2, kLockedOpensAfter = 4, kLockedGivesUpAfter = 10;

// Stopping distance and catch distance by what she heads for and how the player keeps.
struct Approach {
    // How far from the target the agent halts, against the distance below which catchClockDone()
    // counts. Each row keeps the first smaller than the second, so that halting does not by itself
    // leave her out of reach.
    float stoppingDistance;
    float attackDistance;
};
// Hiding wins over crouching: a player who does both gets {1, 4}, and {1.2, 4} is only for
// crouching in the open. A target other than the player gives the standing values whatever the
// player does.
Approach approachFor(bool toPlayer, bool crouching, bool hiding) {
    if (!toPlayer) return {1.5f, 3.5f};
    if (crouching && !hiding) return {1.2f, 4};
    if (hiding) return {1, 4};
    return {1.5f, 3.5f};
}

platform::Quat lookAlong(Vec3 direction) {
    direction.y = 0;  // she stays upright whatever height she looks at
    // A point straight above or below leaves no horizontal direction, and normalising a zero
    // vector would yield NaN. The answer is then the identity rotation, not the way she faced
    // before.
    if (glm::length(direction) < 1e-6f) return platform::math::identity();
    return platform::math::lookRotation(glm::normalize(direction));
}

}  // namespace

// ---- shared set-up ------------------------------------------------------------------------------

platform::nav::NavMeshAgent& OldEnemyAI::agent() const {
    // The handle is filled in setUpPatrol(); nothing that moves her may run before that.
    return *navComponent;
}
platform::anim::Animation& OldEnemyAI::clips() const {
    return animationHolder->require<platform::anim::Animation>();
}

// Finds the camera and the patrol points by name and puts her in her starting state. firstPoint
// counts from 1 and is not checked, so it must lie between 1 and points.size(). The order matters:
// setUpLook() needs playerPos, walkAnimSpeed needs the agent's speed, and applyChaseRules() comes
// last so that its values stand.
void OldEnemyAI::setUpPatrol(std::span<Place> points, std::string_view stem, int firstPoint) {
    GameObject* camera = find("Main Camera");
    playerPos = camera ? &camera->transform() : nullptr;
    navComponent = &require<platform::nav::NavMeshAgent>();
    for (size_t i = 0; i < points.size(); ++i) {
        // Scene names count from 1 while the span counts from 0: points[0] is the stem followed by
        // "1". A point that is not found stays null, and steerToTarget() does nothing while target
        // is null.
        GameObject* point = find(std::string(stem) + std::to_string(i + 1));
        points[i] = point ? &point->transform() : nullptr;
    }
    setUpLook();
    target = points[static_cast<size_t>(firstPoint - 1)];
    KrollaGonnaSmack = hitByGun = getStunned = false;
    waypointStop = true;
    // A number from the scene overrides firstPoint; 0 from pointOfNumber() means it names no point
    // and firstPoint stays.
    if (int point = pointOfNumber(number, static_cast<int>(points.size())))
        target = points[static_cast<size_t>(point - 1)];
    setAgentSpeed(walkSpeed);
    // Reads back the speed set on the line above, so the two must stay in this order. A walkSpeed
    // of 3 gives a clip speed of 1.5.
    walkAnimSpeed = agent().speed * 0.5f;
    applyChaseRules();
}

// Two numbers share each point: 1 and 2 give point 1, 3 and 4 give point 2, and 5 gives ceil(2.5)
// = 3. With 8 points the last usable number is 16; 0 or 17 returns 0, which stands for no point.
// The result counts from 1, so callers subtract 1 to index.
int OldEnemyAI::pointOfNumber(float number, int points) {
    if (number < 1 || number > 2 * points) return 0;
    return static_cast<int>(std::ceil(number / 2));
}

// Gives the head its target but leaves it switched off; headLookAt() turns it on once she sees the
// player.
void OldEnemyAI::setUpLook() {
    auto& look = boneController->require<platform::anim::HeadLookAt>();
    look.target = playerPos;
    look.setEnabled(false);
}

void OldEnemyAI::headLookAt(bool on) {
    boneController->require<platform::anim::HeadLookAt>().setEnabled(on);
}

// Difficulty first, then who plays, so that the choice of enemies can override the difficulty.
// Without rules the speeds keep the values they already had.
void OldEnemyAI::applyChaseRules() {
    auto& store = settings();
    if (const DifficultyRules* rules = currentRules(store)) {
        krollasFollowSpeed = rules->chase.followSpeed;
        krollasAnimFollowSpeed = rules->chase.animFollowSpeed;
        // Optional: a difficulty that sets no time leaves howLongFollow as it was.
        if (rules->chase.howLongFollow) howLongFollow = *rules->chase.howLongFollow;
        agent().obstacleAvoidance = rules->chase.obstacleAvoidance;
    }
    const EnemySelection enemies = game_mode::enemySelection(store);
    if (enemies == EnemySelection::Both) return;
    // Alone there is nobody to step around; left out, she walks her rounds at a fixed pace.
    agent().obstacleAvoidance = false;
    if (enemies != playsAlone()) {
        krollasFollowSpeed = 4;
        krollasAnimFollowSpeed = 2;
    }
}

// True when the game is set to one enemy and that one is not her. She still patrols, but
// huntMusic() ignores her and sitsOutExtras() holds.
bool OldEnemyAI::leftOut() const {
    const EnemySelection enemies = game_mode::enemySelection(settings());
    return enemies != EnemySelection::Both && enemies != playsAlone();
}

// Practice, or being left out: carrying the teddy then starts no chase in sighting(), and
// Playercaught() ends in idle instead of the blow.
bool OldEnemyAI::sitsOutExtras() const {
    return game_mode::isPractice(settings()) || leftOut();
}

// ---- shot ----------------------------------------------------------------------------------------

void OldEnemyAI::krollaHitByGun() {
    // Puts the ragdoll, for an enemy that leaves one, where she stands and switches her off. This
    // happens even when the player has already escaped or died; only the text is skipped then.
    // While the end scene runs, the shot does nothing.
    if (gameController->require<playerDead>().endSceneRunning) return;
    if (leavesRagdoll()) instantiate(*krollaForceRagdoll, transform().position(), transform().rotation());
    krollaDisaper->setActive(false);
    setEnabled(false);
    if (PlayerEscaped || PlayerDead) return;
    // Indexed by the difficulty value, 0 for easy up to 3 for extreme, so the order must follow
    // it. A value outside that range shows no text.
    const Object* texts[] = {&krollaGoneEasyShotText, &krollaGoneNormalShotText, &krollaGoneHardShotText,
                             &krollaGoneExtremeShotText};
    const int level = game_mode::difficultyValue(settings());
    if (level < 0 || level > 3) return;
    // No text either while the player is held, be it by her, by another enemy or through a frozen
    // controller.
    const bool playerFrozen = player->require<FPSControllerNEW>().playerCaught;
    if (!playerGetCaught && !playerFrozen && !anotherEnemyHasPlayer()) (*texts[level])->setActive(true);
}

// ---- moving and clips ---------------------------------------------------------------------------

bool OldEnemyAI::stopped() const {
    // Judges by the agent's real velocity, not by the speed it was allowed. The limit is on the
    // square: 1e-10 means 0.00001 units a second, so even 0.001 (squared 1e-6) still counts as
    // moving.
    const Vec3 v = agent().velocity();
    return glm::dot(v, v) < 1e-10f;
}

void OldEnemyAI::setAgentSpeed(float s) {
    agent().speed = s;
}

void OldEnemyAI::setWalkClipSpeed(float s) {
    clips()[walkClip()].speed = s;
}

void OldEnemyAI::crossFade(std::string_view clip) {
    clips().crossFade(clip);
}

void OldEnemyAI::idle() {
    if (!holdsMoves()) crossFade("idle");
}

// Picks the clip from what the agent is doing at this moment, so a speed set just before the call
// shows only once the velocity has followed.
void OldEnemyAI::walkOrIdle() {
    if (holdsMoves()) return;
    crossFade(stopped() ? std::string_view("idle") : walkClip());
}

// Undoes a setAgentSpeed(0) from a door. Agent and clip speed change as a pair, chase values or
// patrol values, so that the steps keep matching the ground covered.
void OldEnemyAI::speedBack() {
    if (holdsMoves()) return;
    setAgentSpeed(krollaIsFollow ? krollasFollowSpeed : walkSpeed);
    setWalkClipSpeed(krollaIsFollow ? krollasAnimFollowSpeed : walkAnimSpeed);
}

// Turns about the vertical axis by at most speed * deltaTime radians: with speed 2 and a frame of
// 0.02 s that is 0.04. A smaller remaining angle is closed in one go, so she does not swing past
// the point. A point right above or below her leaves the rotation alone.
void OldEnemyAI::turnToward(const Vec3& point) {
    const Vec3 forward = transform().forward();
    Vec3 wanted = point - transform().position();
    wanted.y = 0;
    if (glm::length(wanted) < 1e-6f) return;
    wanted = glm::normalize(wanted);
    Vec3 flat = glm::normalize(Vec3(forward.x, 0, forward.z));
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(flat, wanted), -1.0f, 1.0f));
    const float step = speed * time().deltaTime();
    if (angle > step) {
        // The cross product's y is negative when the point lies on the side of a negative turn
        // about the y axis, which makes her take the shorter way round.
        const float sign = glm::cross(flat, wanted).y < 0 ? -1.0f : 1.0f;
        wanted = glm::angleAxis(sign * step, Vec3(0, 1, 0)) * flat;
    }
    transform().setRotation(lookAlong(wanted));
}

// Turns her at once, where turnToward() takes it in steps.
void OldEnemyAI::face(const Vec3& point) {
    transform().setRotation(lookAlong(point - transform().position()));
}

void OldEnemyAI::facePlayerBed() {
    if (hitByGun || getStunned) return;
    // Pairs each bed's hiding flag with the point to face. The point is used without a null check,
    // so a bed whose flag can be set needs its point in the scene.
    const std::array<std::pair<bool, Transform*>, 3> beds{{{hidingUnderBed1, bedtargetTemp1.get()},
                                                           {hidingUnderBed2, bedtargetTemp2.get()},
                                                           {hidingUnderBed3, bedtargetTemp3.get()}}};
    for (const auto& [hiding, standPoint] : beds) {
        if (!hiding) continue;
        face(standPoint->position());
        turnToward(standPoint->position());
        headLookAt(false);
    }
}

// Runs during a chase once she is closer than kAtBed to the bed. It holds her there facing the bed
// and counts timerBed up to kLookUnderBedAfter, then hands over to underBedCatch().
void OldEnemyAI::underBedStep(float dt) {
    if (!playerHidingUnderBed || distanceWaypoint >= kAtBed || !krollaIsFollow) return;
    if (!krollaLookUnderBed && !stopped()) idle();
    setAgentSpeed(0);
    facePlayerBed();
    // Once she is looking, this step goes on holding and turning her, but the clock must not run
    // again or the catch would start a second time.
    if (krollaLookUnderBed) return;
    timerBed += dt;
    if (timerBed >= kLookUnderBedAfter) underBedCatch();
}

// Sends a chase on to the bed the player crawled under, and returns whether it did. Clearing
// seePlayer makes it act once for each sighting. With several flags set bed 3 wins over 2, and bed
// 1 is also the answer when none is set.
bool OldEnemyAI::headForHidingBed() {
    if (!playerHidingUnderBed || !seePlayer || !krollaIsFollow) return false;
    target = hidingUnderBed3 ? bedtargetTemp3 : hidingUnderBed2 ? bedtargetTemp2 : bedtargetTemp1;
    seePlayer = false;
    agent().stoppingDistance = 2;
    return true;
}

// The enemy claims the player (the other one stands as at any catch), stops the bed buttons and
// looks; the view under the bed turns to it and the bed sounds, once. Then the day ends under the
// bed. The ending runs on the game controller: its reset switches the enemy off and on.
void OldEnemyAI::underBedCatch() {
    const UnderBedLook look = underBedLook();
    playerGetCaught = true;
    headLookAt(false);
    claimPlayerFromOther();
    otherEnemy().playerGetCaught = true;
    crossFade(look.clip);
    clips()[look.clip].speed = look.clipSpeed;
    timerBed = safeTimer = 0;
    krollaLookUnderBed = true;
    allBedButtons->setActive(false);
    const std::array<std::tuple<bool, Object*, Object*>, 3> beds{{{hidingUnderBed1, &bedCam1, &soundHolder1},
                                                                  {hidingUnderBed2, &bedCam2, &soundHolder2},
                                                                  {hidingUnderBed3, &bedCam3, &soundHolder3}}};
    // viewTurns is a pointer to member from underBedLook(), so each enemy can turn the bed view
    // through a flag of its own.
    for (const auto& [hidingThere, view, sound] : beds) {
        if (!hidingThere) continue;
        (*view)->require<BedView>().*look.viewTurns = true;
        // Keeps it to one sound should more than one bed flag be set. The flag is cleared at the
        // end of the call, so it guards this loop only.
        if (soundPlaying) continue;
        soundPlaying = true;
        (*sound)->require<soundEffectsBeds>().playerCaught();
    }
    auto& ending = gameController->require<playerCaughtUnderBed>();
    ending.startSequence(ending.EndDayUnderBed());
    soundPlaying = false;
}

// Sets both distances anew for the present target and the player's posture, replacing any
// stoppingDistance another step chose. The agent gets a position, not the transform, so a moving
// target is followed only while this keeps being called. Without a target the agent keeps its last
// destination.
void OldEnemyAI::steerToTarget() {
    if (!target) return;
    const bool crouching = playerHukaKnapp->require<playerCrawl>().PlayerHukarSig;
    const Approach a = approachFor(targetIsPlayer(), crouching, playerHiding);
    agent().stoppingDistance = a.stoppingDistance;
    attackDistance = a.attackDistance;
    agent().setDestination(target->position());
}

// ---- hearing ------------------------------------------------------------------------------------

void OldEnemyAI::hearingStep(const hearing::MarkerNames& ownMarker, Transform* fallback) {
    // The first value says whether there is a marker to react to, the second where it is. Found
    // with a null place means the old marker is still being replaced and no new one exists, which
    // sends her to the fallback; not found leaves target untouched.
    auto newest = [this](const hearing::MarkerNames& names) -> std::pair<bool, Transform*> {
        GameObject* replaced = find(names.replaced);
        GameObject* now = find(names.current);
        // While a marker is being replaced the new one counts; if it is gone, the fallback.
        if (replaced) return {true, now ? &now->transform() : nullptr};
        if (now) return {true, &now->transform()};
        return {false, nullptr};
    };
    if (auto [found, marker] = newest(ownMarker); found) target = marker ? marker : fallback;
    // Asked second so that it wins: with both a marker of her own and a shared one in the scene,
    // she goes to the shared one.
    if (auto [found, marker] = newest(hearing::kSharedMarkerNames); found) target = marker ? marker : fallback;
    // Goes to a noise at chase speed, but a door that holds her keeps its speed of 0.
    if (!doorStops()) {
        setAgentSpeed(krollasFollowSpeed);
        setWalkClipSpeed(krollasAnimFollowSpeed);
    }
    // Gives idleWatchdog() a fresh count once, until resetSafeTimer is cleared again. Zeroing it
    // on every call would keep the watchdog from firing for as long as a marker is there.
    if (!resetSafeTimer) {
        safeTimer = 0;
        resetSafeTimer = true;
    }
}

// ---- doors --------------------------------------------------------------------------------------

void OldEnemyAI::doorStep() {
    const Vec3 origin = doorRay->transform().position();
    // Straight ahead of the ray holder, then 45 degrees to the right and left of the body: forward
    // plus right, normalised, is the diagonal.
    const std::array<Vec3, 3> directions{doorRay->transform().forward(), transform().forward() + transform().right(),
                                         transform().forward() - transform().right()};
    GameObject* door = nullptr;
    // The first ray that hits anything decides, door or not: a wall straight ahead keeps the side
    // rays from being tried.
    for (const Vec3& d : directions) {
        if (auto hit = platform::physics::raycast(world(), origin, glm::normalize(d), kDoorRayLength)) {
            door = hit->gameObject.get();
            break;
        }
    }
    if (!door) {
        clearDoor();
        return;
    }
    // Comes after the clearing above, so a shot or stunned enemy still forgets a door that is gone
    // but does not work on one.
    if (hitByGun || getStunned) return;
    for (const DoorRow& row : kDoorRows) {
        if (!door->compareTag(row.tag)) continue;
        switch (row.kind) {
            case DoorKind::Closed:
                closedDoor(*door);
                return;
            case DoorKind::Locked:
                // This continue moves on to the next table row, not out of the switch. No further
                // row has the tag, so the door ends up as no door at all.
                if (std::find(kDoorsLeftLocked.begin(), kDoorsLeftLocked.end(), door->name()) != kDoorsLeftLocked.end())
                    continue;
                // While the flag is set after giving up, the door is neither worked on nor treated
                // as free passage, and the speed stays as it is.
                if (!stopSeeLockedDoor) lockedDoor(*door);
                return;
            case DoorKind::Cupboard:
                cupboardDoor(*door, row.openClip);
                return;
        }
    }
    // Only on the change from door to no door. Running noDoor() on each call would keep
    // overwriting the speed and clip that other steps have set.
    if (!krollaNOTSeeDoor) noDoor();
}

void OldEnemyAI::clearDoor() {
    krollaSeeDoor = false;
    krollaNOTSeeDoor = true;
    krollaSeeLockedDoor = stopSeeLockedDoor = false;
}

// She waits in front of the door until the clock reaches kDoorOpensAfter, then opens it and moves
// on. With the player in sight she is not stopped, though the clock runs all the same.
void OldEnemyAI::closedDoor(GameObject& door) {
    krollaSeeDoor = true;
    krollaNOTSeeDoor = false;
    if (!seePlayer && !holdsMoves()) setAgentSpeed(0);
    seeClosedDoorTimer += time().deltaTime();
    if (stopped() && !holdsMoves()) {
        setAgentSpeed(0);
        crossFade("idle");
    }
    if (seeClosedDoorTimer < kDoorOpensAfter) return;
    door.require<platform::anim::Animation>().play("HouseDoorOpen");
    speedBack();
    walkOrIdle();
    seeClosedDoorTimer = 0;
}

// Called again and again while the door is in front of her; each call adds its frame to the clock,
// and the stage follows from the total. At 1 s it rattles, at 3 s nothing plays, at 5 s the
// opening clip plays and she gets her speed back.
void OldEnemyAI::lockedDoor(GameObject& door) {
    krollaNOTSeeDoor = false;
    krollaSeeLockedDoor = true;
    seeClosedDoorTimer += time().deltaTime();
    if (!seePlayer && !holdsMoves()) setAgentSpeed(0);
    if (stopped() && !holdsMoves()) {
        crossFade("idle");
        setAgentSpeed(0);
    }
    auto& leaf = door.require<platform::anim::Animation>();
    if (seeClosedDoorTimer <= kRattleFor) leaf.play(kRattleClip);
    if (seeClosedDoorTimer < kLockedOpensAfter) return;
    leaf.play("HouseDoorOpen");
    // Has to follow the setAgentSpeed(0) above, which runs in this same call; the other way round
    // she would never get going.
    speedBack();
    walkOrIdle();
    if (seeClosedDoorTimer < kLockedGivesUpAfter) return;
    seeClosedDoorTimer = 0;
    krollaSeeLockedDoor = false;
    // Makes doorStep() pass over locked doors until clearDoor() or resetLockedDoorSee() clears it.
    // Without it the next call would start the whole wait again at the same door.
    stopSeeLockedDoor = true;
    // The noise may lie behind this door, so it is dropped before a new point is drawn.
    krollaHearObject = false;
    turnAwayFromLockedDoor();
}

// Matters in a chase only; on patrol it just records the door. While she sees the player it keeps
// the lost-sight clock at zero, and otherwise it lets that clock run, whether or not she opens
// anything.
void OldEnemyAI::cupboardDoor(GameObject& door, std::string_view openClip) {
    krollaSeeDoor = true;
    krollaNOTSeeDoor = false;
    if (!krollaIsFollow) return;
    if (seePlayer) {
        seePlayerTimer = false;
        timerSee = safeTimer = 0;
        return;
    }
    // She only opens it on a hidden player she has lost sight of.
    if (playerHiding) {
        if (!holdsMoves()) setAgentSpeed(0);
        seeClosedDoorTimer += time().deltaTime();
        if (stopped() && !holdsMoves()) crossFade("idle");
        if (seeClosedDoorTimer >= kDoorOpensAfter) {
            door.require<platform::anim::Animation>().play(openClip);
            walkOrIdle();
            speedBack();
            if (!holdsMoves()) crossFade(stopped() ? std::string_view("idle") : walkClip());
            seeClosedDoorTimer = 0;
        }
    }
    seePlayerTimer = true;
}

// Restores speed, clip and clip speed for the present mode. A chase goes straight to the walk
// clip, while on patrol she may be standing at a point, so walkOrIdle() decides.
void OldEnemyAI::noDoor() {
    clearDoor();
    if (holdsMoves()) return;
    if (krollaIsFollow) {
        setAgentSpeed(krollasFollowSpeed);
        crossFade(walkClip());
        setWalkClipSpeed(krollasAnimFollowSpeed);
    } else {
        setAgentSpeed(walkSpeed);
        walkOrIdle();
        setWalkClipSpeed(walkAnimSpeed);
    }
}

void OldEnemyAI::turnAwayFromLockedDoor() {
    drawAnyPoint();
    newNav();
}

// ---- patrol and chase ---------------------------------------------------------------------------

void OldEnemyAI::idleWatchdog(float dt) {
    if (asleep() || krollaIsFollow || krollaLookUnderBed || playerGetCaught || hitByGun) return;
    safeTimer += dt;
    // One clock serves both cases. On the way, reaching the moving limit is enough; standing, the
    // clock has to be inside a window. With a window of, say, 10 to 12, a count of 11 fires and
    // one of 15 does not.
    const IdleLimits limits = idleLimits();
    const bool fires =
        onTheWay() ? safeTimer >= limits.moving : safeTimer >= limits.standingFrom && safeTimer <= limits.standingTo;
    if (!fires) return;
    safeTimer = 0;
    target = patrolFallback();
    krollaHearObject = false;
    headLookAt(false);
    drawAnyPoint();
    newNav();
}

// Counts the pause at a patrol point and then swaps waypointStop for waypointStart. In a chase the
// swap still happens, but no new point is drawn.
void OldEnemyAI::waitAtPoint(float dt) {
    if (!waypointStop || startTimerSearch || hitByGun || getStunned) return;
    timer += dt;
    if (timer < kWaitAtPoint || krollaLookUnderBed) return;
    timer = 0;
    waypointStop = false;
    waypointStart = true;
    agent().stoppingDistance = 2;
    if (krollaIsFollow) return;
    drawAnyPoint();
    // A noise she has heard keeps its place as target; only a standstill counter above 15 lets the
    // patrol take over anyway.
    if (!krollaHearObject || safeTimerStandStill > 15) newNav();
}

// Starts the chase by sight or, failing that, because the player carries the teddy, and keeps the
// lost-sight clock in order. huntPlayer makes the start happen once for each hunt, until
// losingSight() clears it.
void OldEnemyAI::sighting() {
    if (krollaLookUnderBed || hitByGun || getStunned || asleep()) return;
    auto startChase = [this] {
        if (krollaIsFollow) return;
        krollaIsFollow = true;
        followPlayer();
    };
    if (seePlayer) {
        krollaHearObject = false;
        timerSee = safeTimer = 0;
        if (!huntPlayer) {
            huntPlayer = true;
            huntMusic(true);
            startChase();
        }
    } else if (playerHaveTeddy && !sitsOutExtras()) {
        // Zeroed for as long as the teddy is carried, so losingSight() does not get to end the
        // chase although she sees nobody. The music is left out here because teddyAndEyes() starts
        // it.
        timerSee = safeTimer = 0;
        krollaHearObject = false;
        if (!huntPlayer) {
            huntPlayer = true;
            startChase();
        }
    }
    if (!krollaIsFollow) return;
    if (seePlayer) {
        seePlayerTimer = false;
        timerSee = safeTimer = 0;
        if (!playerGetCaught) headLookAt(true);
    } else {
        sightLost();
        // Starts the clock in losingSight(); the branch above stops it again as soon as she sees
        // the player.
        seePlayerTimer = true;
    }
}

// After howLongFollow seconds without sight the chase turns into a search: the chase flags drop
// and the search flags rise together, and searching() takes over.
void OldEnemyAI::losingSight(float dt) {
    if (!seePlayerTimer || hitByGun || getStunned) return;
    timerSee += dt;
    if (timerSee < howLongFollow) return;
    seePlayerTimer = huntPlayer = krollaIsFollow = false;
    huntMusic(false);
    timerSee = safeTimer = 0;
    startTimerSearch = KrollaSearching = true;
    agent().stoppingDistance = 2;
    headLookAt(false);
}

// She stands with the search clip for kSearchTime seconds, then goes back to patrol with a newly
// drawn point. A player under a bed or a sleeping enemy pauses the clock.
void OldEnemyAI::searching(float dt) {
    if (!startTimerSearch || playerHidingUnderBed || asleep()) return;
    if (KrollaSearching && !holdsMoves()) {
        setAgentSpeed(0);
        if (stopped()) crossFade(searchClip());
    }
    timerSearch += dt;
    if (timerSearch < kSearchTime) return;
    walkOrIdle();
    setWalkClipSpeed(walkAnimSpeed);
    krollaHearObject = false;
    if (krollaIsFollow) return;
    startTimerSearch = KrollaSearching = false;
    timerSearch = 0;
    // A door that still holds her keeps the speed at 0; the door steps give it back.
    if (!doorStops() && !holdsMoves()) setAgentSpeed(walkSpeed);
    drawAnyPoint();
    krollaSounds->require<KrollaSounds>().startKrollaSound();
    newNav();
    searchEnded();
}

// ---- ground and catch ---------------------------------------------------------------------------

void OldEnemyAI::groundStep() {
    auto hit = platform::physics::raycast(world(), checkGround->transform().position(), {0, -1, 0}, kGroundRayLength);
    if (!hit) return;
    GameObject* ground = hit->gameObject.get();
    if (ground && !walkingWater && ground->compareTag("grus")) setFootstepSurface(true, false, false);
    if (ground && !walkingWater && ground->compareTag("floor")) setFootstepSurface(false, true, false);
    if (walkingWater) setFootstepSurface(false, false, true);
}

// True once the player has been seen within attackDistance for longer than kCatchDelay without a
// break. Leaving reach, sight or the touchable state for one call starts the count from zero. A
// player standing on the bed is caught with no delay.
bool OldEnemyAI::catchClockDone() {
    if (distance < attackDistance && seePlayer && !playerHidingNotTouch) {
        if (!playerStandBed) beforeHitTimer += time().deltaTime();
        return playerStandBed || beforeHitTimer > kCatchDelay;
    }
    beforeHitTimer = 0;
    return false;
}

fadeUpDownKrollaHunt& OldEnemyAI::huntFader() const {
    const Object& holder =
        game_mode::nightmareLook(settings()) ? KrollaHuntMusicHolderNightmare : KrollaHuntMusicHolder;
    return holder->require<fadeUpDownKrollaHunt>();
}

// Both enemies share one fader, each with a hunting flag of her own. If both hunt and one gives
// up, her flag drops but the other's is still set, so startFade stays as it is and the music plays
// on; only the last one to give up fades it out.
void OldEnemyAI::huntMusic(bool on) {
    if (leftOut()) return;
    fadeUpDownKrollaHunt& music = huntFader();
    music.*huntingFlag() = on;
    if (on || !(music.*otherHuntingFlag())) music.startFade = on;
}

void OldEnemyAI::teddyMusicFade(bool on) {
    teddyMusicHolder->require<fadeUpDownTeddyMusic>().startFade = on;
}

// While the teddy is carried the clock is held at 0 and eyes and music stay on. After that, or
// once she is shot or stunned, they last kEyeGlowTime more seconds.
void OldEnemyAI::teddyAndEyes(float dt) {
    if (playerHaveTeddy && !hitByGun && !getStunned) {
        glowEyes(true);
        teddyMusicFade(true);
        krollaEyeColorTimerOn = true;
        krollaEyeColorTimer = 0;
        huntMusic(true);
        return;
    }
    if (!krollaEyeColorTimerOn) return;
    krollaEyeColorTimer += dt;
    if (krollaEyeColorTimer <= kEyeGlowTime) return;
    krollaEyeColorTimerOn = false;
    krollaEyeColorTimer = 0;
    glowEyes(false);
    teddyMusicFade(false);
    // In a running chase the hunt music belongs to the chase, and losingSight() ends it.
    if (!krollaIsFollow) calmHuntMusic();
}

// ---- the catch ----------------------------------------------------------------------------------

void OldEnemyAI::standUpAndHideCrouch() {
    playerHukaKnapp->require<playerCrawl>().standUp();
    playerHukaKnappParent->setActive(false);
}

// Has four outcomes. Without playerCaughtLastTime the player is handed to playerCaught with no
// blow here; under a bed she only stops; where she may not hit she idles; otherwise the blow
// follows, with its sounds timed by the waits. If another enemy has the player, or she is shot or
// stunned, nothing happens at all.
platform::Sequence OldEnemyAI::Playercaught() {
    if (anotherEnemyHasPlayer() || hitByGun || getStunned) co_return;
    auto& caught = player->require<playerCaught>();
    if (!playerCaughtLastTime) {
        standUpAndHideCrouch();
        if (stopped()) idle();
        if (zoomsOnCatch()) caught.startFOV = true;
        KrollaGonnaSmack = false;
        caught.*takeFlag() = true;
        setAgentSpeed(0);
        co_return;
    }
    // Under a bed the catch belongs to underBedStep() and underBedCatch(), so she must not strike
    // here.
    if (playerHidingUnderBed) {
        setAgentSpeed(0);
        co_return;
    }
    playerNearKrolla = KrollaGonnaSmack = false;
    setAgentSpeed(0);
    beforeHitTimer = 0;
    if (dontHitPlayer || sitsOutExtras()) {
        idle();
        co_return;
    }
    headLookAt(false);
    claimPlayerFromOther();
    standUpAndHideCrouch();
    crossFade(blowClip());
    caught.*takeFlag() = true;
    auto& controller = player->require<FPSControllerNEW>();
    controller.playerCaught = true;
    controller.PlayerIsFalling = false;
    controller.tempGravity = true;
    // Sets the fader's fields directly: huntMusic(false) could also change startFade, which is
    // left alone here.
    fadeUpDownKrollaHunt& music = huntFader();
    music.*huntingFlag() = false;
    music.krollaSmackPlayer = true;
    music.playerCaught = true;
    auto& sounds = playerSounds->require<soundEffects>();
    sounds.playerCaught();
    co_await platform::wait(0.6);
    // She can be shot or stunned during a wait, so this is asked again after each one; a shot
    // within the first 0.6 s means the hit sound is not played.
    if (hitByGun || getStunned) co_return;
    sounds.playerGetHit();
    co_await platform::wait(0.3);
    if (hitByGun || getStunned) co_return;
    headLookAt(true);
    number = static_cast<float>(random().range(1, 19));
    newNav();
    krollaIsFollow = false;
    // Comes last, so that she stands still whatever speed newNav() leaves her with.
    setAgentSpeed(0);
}

// ---- operations the rest of the game calls ------------------------------------------------------

platform::Sequence OldEnemyAI::resetLockedDoorSee() {
    co_await platform::wait(0.5);
    stopSeeLockedDoor = false;
}

// Also marks the player as both escaped and dead, which keeps krollaHitByGun() from showing a text
// afterwards.
void OldEnemyAI::disableHeadFollow() {
    headLookAt(false);
    PlayerEscaped = PlayerDead = true;
}

void OldEnemyAI::disableOnlyHeadFollow() {
    headLookAt(false);
}

// Runs while the player is inside her trigger and follows playerHiding both ways: hiding within
// her reach clears the two flags, coming out sets them again.
void OldEnemyAI::onTriggerStay(platform::physics::Collider& other) {
    if (hitByGun || getStunned || !other.gameObject().compareTag("Player")) return;
    playerNearKrolla = KrollaGonnaSmack = !playerHiding;
}

void OldEnemyAI::onTriggerExit(platform::physics::Collider& other) {
    if (other.gameObject().compareTag("Player")) KrollaGonnaSmack = false;
}

// Ties the names used in scene data to the members. The strings are what the data holds, so a
// member can be renamed freely, but changing its string cuts it off from the stored value. Much of
// the list is running state, such as timers and flags, so scene data can set that too.
FIVEDAYS_DESCRIBE_BASE(OldEnemyAI, platform::Behaviour) {
    using E = OldEnemyAI;
    d.field("boneController", &E::boneController)
        .field("gameController", &E::gameController)
        .field("animationHolder", &E::animationHolder)
        .field("doorRay", &E::doorRay)
        .field("checkGround", &E::checkGround)
        .field("playerHukaKnapp", &E::playerHukaKnapp)
        .field("playerHukaKnappParent", &E::playerHukaKnappParent)
        .field("bedtargetTemp1", &E::bedtargetTemp1)
        .field("bedtargetTemp2", &E::bedtargetTemp2)
        .field("bedtargetTemp3", &E::bedtargetTemp3)
        .field("allBedButtons", &E::allBedButtons)
        .field("bedCam1", &E::bedCam1)
        .field("bedCam2", &E::bedCam2)
        .field("bedCam3", &E::bedCam3)
        .field("soundHolder1", &E::soundHolder1)
        .field("soundHolder2", &E::soundHolder2)
        .field("soundHolder3", &E::soundHolder3)
        .field("playerSounds", &E::playerSounds)
        .field("krollaSounds", &E::krollaSounds)
        .field("krollaForceRagdoll", &E::krollaForceRagdoll)
        .field("krollaDisaper", &E::krollaDisaper)
        .field("krollaGoneEasyShotText", &E::krollaGoneEasyShotText)
        .field("krollaGoneNormalShotText", &E::krollaGoneNormalShotText)
        .field("krollaGoneHardShotText", &E::krollaGoneHardShotText)
        .field("krollaGoneExtremeShotText", &E::krollaGoneExtremeShotText)
        .field("teddyMusicHolder", &E::teddyMusicHolder)
        .field("KrollaHuntMusicHolder", &E::KrollaHuntMusicHolder)
        .field("KrollaHuntMusicHolderNightmare", &E::KrollaHuntMusicHolderNightmare)
        .field("playerCaughtLastTime", &E::playerCaughtLastTime)
        .field("walkSpeed", &E::walkSpeed)
        .field("speed", &E::speed)
        .field("walkAnimSpeed", &E::walkAnimSpeed)
        .field("krollasFollowSpeed", &E::krollasFollowSpeed)
        .field("krollasAnimFollowSpeed", &E::krollasAnimFollowSpeed)
        .field("howLongFollow", &E::howLongFollow)
        .field("number", &E::number)
        .field("monsterGetPlayer", &E::monsterGetPlayer)
        .field("vexandriaGetPlayer", &E::vexandriaGetPlayer)
        .field("hidingUnderBed1", &E::hidingUnderBed1)
        .field("hidingUnderBed2", &E::hidingUnderBed2)
        .field("hidingUnderBed3", &E::hidingUnderBed3)
        .field("playerHiding", &E::playerHiding)
        .field("playerHidingNotTouch", &E::playerHidingNotTouch)
        .field("playerHidingUnderBed", &E::playerHidingUnderBed)
        .field("playerStandBed", &E::playerStandBed)
        .field("seePlayer", &E::seePlayer)
        .field("seePlayerTimer", &E::seePlayerTimer)
        .field("waypointStop", &E::waypointStop)
        .field("waypointStart", &E::waypointStart)
        .field("distanceWaypoint", &E::distanceWaypoint)
        .field("distance", &E::distance)
        .field("attackDistance", &E::attackDistance)
        .field("timer", &E::timer)
        .field("timerSee", &E::timerSee)
        .field("timerSearch", &E::timerSearch)
        .field("timerBed", &E::timerBed)
        .field("safeTimer", &E::safeTimer)
        .field("safeTimerStandStill", &E::safeTimerStandStill)
        .field("seeClosedDoorTimer", &E::seeClosedDoorTimer)
        .field("resetSafeTimer", &E::resetSafeTimer)
        .field("startTimerSearch", &E::startTimerSearch)
        .field("KrollaSearching", &E::KrollaSearching)
        .field("krollaHearObject", &E::krollaHearObject)
        .field("KrollaMoving", &E::KrollaMoving)
        .field("attackingPlayer", &E::attackingPlayer)
        .field("huntPlayer", &E::huntPlayer)
        .field("krollaIsFollow", &E::krollaIsFollow)
        .field("stopWalk", &E::stopWalk)
        .field("krollaLookUnderBed", &E::krollaLookUnderBed)
        .field("playerGetCaught", &E::playerGetCaught)
        .field("dontHitPlayer", &E::dontHitPlayer)
        .field("krollaSeeDoor", &E::krollaSeeDoor)
        .field("krollaNOTSeeDoor", &E::krollaNOTSeeDoor)
        .field("krollaSeeLockedDoor", &E::krollaSeeLockedDoor)
        .field("stopSeeLockedDoor", &E::stopSeeLockedDoor)
        .field("soundPlaying", &E::soundPlaying)
        .field("hitByGun", &E::hitByGun)
        .field("getStunned", &E::getStunned)
        .field("ragdollSpawn", &E::ragdollSpawn)
        .field("playerNearKrolla", &E::playerNearKrolla)
        .field("KrollaGonnaSmack", &E::KrollaGonnaSmack)
        .field("krollaEyeColorTimerOn", &E::krollaEyeColorTimerOn)
        .field("krollaEyeColorTimer", &E::krollaEyeColorTimer)
        .field("PlayerEscaped", &E::PlayerEscaped)
        .field("PlayerDead", &E::PlayerDead)
        .field("walkingWater", &E::walkingWater)
        .field("playerHaveTeddy", &E::playerHaveTeddy)
        .field("beforeHitTimer", &E::beforeHitTimer)
        .method("resetLockedDoorSee", &E::resetLockedDoorSee)
        .method("disableHeadFollow", &E::disableHeadFollow)
        .method("disableOnlyHeadFollow", &E::disableOnlyHeadFollow);
}

}  // namespace fivedays
