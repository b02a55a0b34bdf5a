/*
 * Turns raised catch flags into one timed death sequence at a time. Each frame update picks a flag
 * through the kCatches table and starts its sequence, which freezes the player, tells the enemies
 * and restart components, waits, and hands over to EndDay through finish. playerLostLife is the
 * lock between them: takeUpCatch sets it and finish releases it. The flags stay up during the
 * wait, and faceCatchers reads them to keep turning the view. The ghost girl's stare runs beside
 * this and joins it by raising her own flag.
 */
#include "daycycle/playercaught.hpp"

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/endday.hpp"
#include "daycycle/granparestartreal.hpp"
#include "daycycle/krollarestartreal.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/opendoorssystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "menu/soundeffects.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "settings/difficulty.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;
namespace math = platform::math;

namespace {

// Shared by faceVexandria, which plays the clip, and vexandriaKill, which stops it.
constexpr const char* kLookAtVexandria = "LookAtVexandria";

// Ties a catch to its flag and its sequence by member pointers, so that one loop serves them all.
// The rows below must keep the order of Kind, because flag() uses the enum value as the row index.
struct CatchKind {
    playerCaught::Kind kind;
    bool playerCaught::*flag;
    Sequence (playerCaught::*sequence)();
};

// The take-up order.
const std::array<CatchKind, playerCaught::kKinds> kCatches = {{
    {playerCaught::Kind::Krolla, &playerCaught::krollaTakePlayer, &playerCaught::faceKrolla},
    {playerCaught::Kind::Grandpa, &playerCaught::granpaTakePlayer, &playerCaught::faceGranpa},
    {playerCaught::Kind::Monster, &playerCaught::monsterTakePlayer, &playerCaught::faceMonster},
    {playerCaught::Kind::Fall, &playerCaught::playerFallDead, &playerCaught::fallingDead},
    {playerCaught::Kind::Vexandria, &playerCaught::vexandriaTakePlayer, &playerCaught::vexandriaKill},
    {playerCaught::Kind::Shot, &playerCaught::playerIsShot, &playerCaught::playerGetShot},
}};

}  // namespace

bool& playerCaught::flag(Kind kind) {
    return this->*kCatches[static_cast<size_t>(kind)].flag;
}

// Found before the first frame rather than on creation: the camera is a child of the player and
// is built after this component.
void playerCaught::start() {
    // Both handles may stay empty, when there is no such object or it has no CameraFollowExample.
    // zoom and freeze therefore test them before use.
    playerStop = find("Main Camera");
    if (playerStop) playerStopscript = playerStop->getComponent<CameraFollowExample>();
    // An unknown stored difficulty keeps the scene's rate.
    if (const DifficultyRules* rules = currentRules(settings())) faceVexandriaDiffTime = rules->vexandriaStareRate;
}

// Taking up a catch comes first, so a flag dropped there no longer pulls the view in faceCatchers
// in the same frame.
void playerCaught::update() {
    takeUpCatch();
    zoom();
    faceCatchers();
}

// Two catches raised in the same frame: the first in the take-up order has the player and the
// others are dropped, so that a double raise can neither start two sequences nor leave the player
// frozen with none.
void playerCaught::takeUpCatch() {
    if (playerLostLife) return;
    for (const CatchKind& c : kCatches) {
        if (!(this->*c.flag)) continue;
        // With krollaTakePlayer and playerIsShot both up, the old woman's row comes first:
        // playerIsShot is cleared and only faceKrolla starts.
        for (const CatchKind& other : kCatches)
            if (other.flag != c.flag) this->*other.flag = false;
        // Set before the sequence starts. The winning flag stays up, so without this lock the next
        // frame would start the same sequence again.
        playerLostLife = true;
        gameController->require<BalloonFillController>().playerInBalloon = false;
        startSequence((this->*c.sequence)());
        return;
    }
}

// The limit is tested before the step, so the view can end slightly under 30: at 0.02 s a frame
// the step is 2 degrees, 31 becomes 29, and the next frame ends the zoom. From 60 degrees the
// whole zoom takes about 0.3 s.
void playerCaught::zoom() {
    if (!startFOV || !playerStop) return;
    auto& camera = playerStop->require<platform::render::Camera>();
    if (camera.fieldOfView <= kZoomedFov) {
        stopFOV = true;
        startFOV = false;
    } else if (!stopFOV) {
        camera.fieldOfView -= time().deltaTime() * kZoomRate;
    }
}

// Runs every frame for as long as a flag is up, so the view follows a catcher who moves during the
// attack. The fall, the ghost girl and the shot are left out, as they turn no view here.
void playerCaught::faceCatchers() {
    const std::array<std::pair<bool, const Place*>, 3> catchers = {
        {{krollaTakePlayer, &krollaEye}, {granpaTakePlayer, &granpaEye}, {monsterTakePlayer, &monsterEye}}};
    for (const auto& [caught, eye] : catchers) {
        if (!caught) continue;
        setHeadBob(false);
        turnEyeToward(*eye);
    }
}

void playerCaught::turnEyeToward(const Place& target) {
    platform::Vec3 toTarget = target->position() - playerEye->position();
    if (math::normalizedOrZero(toTarget) == platform::Vec3(0)) return;
    platform::Vec3 forward = math::rotateTowards(playerEye->forward(), toTarget, speed * time().deltaTime(), 0);
    playerEye->setForward(forward);
}

void playerCaught::setHeadBob(bool on) {
    footstepScriptHolder->require<platform::anim::Animation>().setEnabled(on);
}

void playerCaught::freeze(const std::function<void()>& extra, bool hideBeartrapButton) {
    footstepScriptHolder->require<Footsteps>().stopwalk();
    auto& controller = player->require<FPSControllerNEW>();
    controller.forwardSpeed = 0;
    controller.backwardSpeed = 0;
    controller.sidestepSpeed = 0;
    // The callers use this slot to tell the enemies about the death; vexandriaKill also switches
    // the head bob on in it.
    extra();
    for (const Object* o : {&joystick, &swipe, &duckaKnapp, &optionButton}) (*o)->setActive(false);
    if (playerStopscript) playerStopscript->setEnabled(false);
    for (const Object* o : {&pickUpButton, &OpenDoorButton, &mittenring, &ShootButton, &allBedButtons, &bedButton1,
                            &bedButton2, &bedButton3, &lockpickButton})
        (*o)->setActive(false);
    // Only playerGetShot asks for this; the other catches leave the bear trap button as it was.
    if (hideBeartrapButton) beartrapButton->setActive(false);
    dooropener->require<OpenDoorsSystem>().playerTaken = true;
    seeHolder->require<PickUpSystem>().playerTaken = true;
    gameController->require<InventorySystem>().DropObject();
    gameController->require<disableText>().closeAllObjectsTexts();
}

void playerCaught::ghostGirlSeesTheDeath() {
    vexandria->require<EnemyAIVexandria>().playerIsDead = true;
}

void playerCaught::restartsKnowThePlayerDied() {
    gameController->require<krollaRestartReal>().playerDead = true;
    gameController->require<granpaRestartReal>().playerDead = true;
}

// The death as the player's controller and both restart components see it. fallingDead calls only
// the second half, so PlayerGetsCaught is not run for a fall.
void playerCaught::markDeath() {
    player->require<FPSControllerNEW>().PlayerGetsCaught();
    restartsKnowThePlayerDied();
}

void playerCaught::nightmareCatchSound() {
    if (soundPlaying) return;
    // The latch is set even when the nightmare look is off, so the setting is read only on the
    // first call.
    soundPlaying = true;
    if (game_mode::nightmareLook(settings())) soundHolder->require<soundEffects>().playerCaughtNightmare();
}

// With a blow the day ends after 0.8 + 2.8 = 3.6 s and the death is marked at 0.8 s; without one
// it ends after 2.8 s and markDeath is not called. The eye is a reference kept by a coroutine, so
// callers must pass something that outlives it, as the member handles do.
Sequence playerCaught::oldEnemyCatch(const Place& eye, bool blow) {
    turnEyeToward(eye);
    freeze([this] { ghostGirlSeesTheDeath(); });
    nightmareCatchSound();
    if (blow) {
        co_await wait(kBlowWait);
        markDeath();
    }
    co_await wait(kAttackWait);
    finish();
}

Sequence playerCaught::faceKrolla() {
    // The AI's last-time flag is read here, when the sequence is created, so a later change to it
    // does not alter this catch.
    return oldEnemyCatch(krollaEye, krolla->require<EnemyAIKrolla>().playerCaughtLastTime);
}

Sequence playerCaught::faceGranpa() {
    return oldEnemyCatch(granpaEye, granpa->require<EnemyAIGrandpa>().playerCaughtLastTime);
}

// The bite marks the death at 1.3 s and the day ends 2.8 s later, 4.1 s in all. Unlike the old
// enemies' catch, this one marks the death in every case.
Sequence playerCaught::faceMonster() {
    turnEyeToward(monsterEye);
    require<platform::audio::AudioSource>().playOneShot(splashAttackSound);
    freeze([this] { ghostGirlSeesTheDeath(); });
    co_await wait(kMonsterBite);
    markDeath();
    co_await wait(kAttackWait);
    finish();
}

Sequence playerCaught::fallingDead() {
    // Here the two old enemies are told of the fall in place of the ghost girl.
    freeze([this] {
        krolla->require<EnemyAIKrolla>().playerFallDead();
        granpa->require<EnemyAIGrandpa>().playerFallDead();
    });
    restartsKnowThePlayerDied();
    co_await wait(kFallWait);
    // finish leaves the fall out of the flags it clears, so it is cleared here first. Otherwise
    // takeUpCatch would start the fall again once the lock is released.
    playerFallDead = false;
    finish();
}

Sequence playerCaught::vexandriaKill() {
    freeze([this] {
        krolla->require<EnemyAIKrolla>().vexandriaGetPlayer = true;
        granpa->require<EnemyAIGrandpa>().vexandriaGetPlayer = true;
        // The stare switched the head bob off. It comes back on here, which is why this sequence
        // ends with finish(false).
        setHeadBob(true);
    });
    markDeath();
    ghostGirlSeesTheDeath();
    co_await wait(kAttackWait);
    // Left above 5, the timer would make the very next stare step raise the catch again.
    VexandriaSeeTimer = 0;
    playerSeeVexandriaAnim->require<platform::anim::Animation>().stop(kLookAtVexandria);
    finish(false);
}

Sequence playerCaught::playerGetShot() {
    freeze([this] { ghostGirlSeesTheDeath(); }, true);
    markDeath();
    co_await wait(kAttackWait);
    // Nothing in this sequence switches the head bob off, so finish leaves it alone.
    finish(false);
}

// The flags are cleared before the head bob comes back, because faceCatchers would switch it off
// again on the next frame if one were still up.
void playerCaught::finish(bool touchHeadBob) {
    playerLostLife = false;
    for (Kind k : {Kind::Krolla, Kind::Grandpa, Kind::Monster, Kind::Vexandria, Kind::Shot}) flag(k) = false;
    if (touchHeadBob) setHeadBob(true);
    ToEndDay();
}

void playerCaught::ToEndDay() {
    startSequence(gameController->require<EndDay>().endDay());
}

// One step of the stare. It only raises the flag, and takeUpCatch starts the kill. At rate 1 the
// catch needs just over 5 seconds of looking, at rate 2 half of that. Within this class only
// vexandriaKill resets the timer, so separate looks add up.
void playerCaught::faceVexandria() {
    if (teddyInVagga) return;
    playerSeeVexandriaAnim->require<platform::anim::Animation>().play(kLookAtVexandria);
    bloodScreenVexandria->crossFadeColor({1, 1, 1, 1}, 3, true, true);
    VexandriaSeeTimer += time().deltaTime() * faceVexandriaDiffTime;
    if (VexandriaSeeTimer > kStareFull) vexandriaTakePlayer = true;
    setHeadBob(false);
    float step = speedTurnVexandria * time().deltaTime();
    // Eye and neck each turn from their own position toward her, by the same largest step. If one
    // of them coincides with her eye, only that part is skipped.
    for (const Place* part : {&playerEye, &PlayerNeck}) {
        platform::Vec3 toGirl = vexandriaEye->position() - (*part)->position();
        if (math::normalizedOrZero(toGirl) == platform::Vec3(0)) continue;
        (*part)->setForward(math::rotateTowards((*part)->forward(), toGirl, step, 0));
    }
    player->require<FPSControllerNEW>().vexandriaAttack();
}

// The last two fields are optional because start looks them up itself.
FIVEDAYS_DESCRIBE(playerCaught, platform::Behaviour) {
    d.field("krollaTakePlayer", &playerCaught::krollaTakePlayer)
        .field("granpaTakePlayer", &playerCaught::granpaTakePlayer)
        .field("monsterTakePlayer", &playerCaught::monsterTakePlayer)
        .field("vexandriaTakePlayer", &playerCaught::vexandriaTakePlayer)
        .field("playerIsShot", &playerCaught::playerIsShot)
        .field("playerFallDead", &playerCaught::playerFallDead)
        .field("playerLostLife", &playerCaught::playerLostLife)
        .field("startFOV", &playerCaught::startFOV)
        .field("stopFOV", &playerCaught::stopFOV)
        .field("soundPlaying", &playerCaught::soundPlaying)
        .field("VexandriaSeeTimer", &playerCaught::VexandriaSeeTimer)
        .field("faceVexandriaDiffTime", &playerCaught::faceVexandriaDiffTime)
        .field("teddyInVagga", &playerCaught::teddyInVagga)
        .field("speed", &playerCaught::speed)
        .field("speedTurnVexandria", &playerCaught::speedTurnVexandria)
        .field("krolla", &playerCaught::krolla)
        .field("granpa", &playerCaught::granpa)
        .field("krollaEye", &playerCaught::krollaEye)
        .field("granpaEye", &playerCaught::granpaEye)
        .field("monsterEye", &playerCaught::monsterEye)
        .field("vexandriaEye", &playerCaught::vexandriaEye)
        .field("playerEye", &playerCaught::playerEye)
        .field("PlayerNeck", &playerCaught::PlayerNeck)
        .field("vexandria", &playerCaught::vexandria)
        .field("player", &playerCaught::player)
        .field("footstepScriptHolder", &playerCaught::footstepScriptHolder)
        .field("dooropener", &playerCaught::dooropener)
        .field("seeHolder", &playerCaught::seeHolder)
        .field("soundHolder", &playerCaught::soundHolder)
        .field("gameController", &playerCaught::gameController)
        .field("joystick", &playerCaught::joystick)
        .field("swipe", &playerCaught::swipe)
        .field("duckaKnapp", &playerCaught::duckaKnapp)
        .field("optionButton", &playerCaught::optionButton)
        .field("pickUpButton", &playerCaught::pickUpButton)
        .field("OpenDoorButton", &playerCaught::OpenDoorButton)
        .field("ShootButton", &playerCaught::ShootButton)
        .field("mittenring", &playerCaught::mittenring)
        .field("allBedButtons", &playerCaught::allBedButtons)
        .field("bedButton1", &playerCaught::bedButton1)
        .field("bedButton2", &playerCaught::bedButton2)
        .field("bedButton3", &playerCaught::bedButton3)
        .field("lockpickButton", &playerCaught::lockpickButton)
        .field("beartrapButton", &playerCaught::beartrapButton)
        .field("playerSeeVexandriaAnim", &playerCaught::playerSeeVexandriaAnim)
        .field("bloodScreenVexandria", &playerCaught::bloodScreenVexandria)
        .field("splashAttackSound", &playerCaught::splashAttackSound)
        .field("playerStop", &playerCaught::playerStop, platform::optional)
        .field("playerStopscript", &playerCaught::playerStopscript, platform::optional)
        .method("faceVexandria", &playerCaught::faceVexandria)
        .method("ToEndDay", &playerCaught::ToEndDay)
        .method("faceKrolla", &playerCaught::faceKrolla)
        .method("faceGranpa", &playerCaught::faceGranpa)
        .method("faceMonster", &playerCaught::faceMonster)
        .method("fallingDead", &playerCaught::fallingDead)
        .method("vexandriaKill", &playerCaught::vexandriaKill)
        .method("playerGetShot", &playerCaught::playerGetShot);
}

}  // namespace fivedays
