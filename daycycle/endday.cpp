/*
 * Runs the end of a day as one timed sequence and, apart from it, fades the stare's overlay every
 * frame. endDay blacks out the screen, waits, calls quietTheActors, waits again, and
 * resetEverything then puts the state back in one pass that ends in nextDay or GameOver. The
 * second wait matters: during it the two restart components see playerDead and bring a knocked-out
 * enemy back, and resetKrolla and resetGrandpa afterwards overwrite what that return set.
 */
#include "daycycle/endday.hpp"

#include <initializer_list>

#include "daycycle/day_end_steps.hpp"
#include "daycycle/granparestartreal.hpp"
#include "daycycle/krollarestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "daycycle/playerdead.hpp"
#include "daycycle/resetday.hpp"
#include "daycycle/startnewday.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "enemies/enemyeye.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "interaction/mathisscontrols.hpp"
#include "interaction/opendoorssystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "menu/backgroundsound.hpp"
#include "platform/animation/head_look_at.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "player/camerafollowexample.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/playercrawl.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;
namespace math = platform::math;

namespace {

// Left behind by the day: the limp bodies, a dropped shotgun, the old woman's traps.
constexpr std::initializer_list<const char*> kLeftovers = {"PlayerRagdoll(Clone)", "GranpaRagdollShoot(Clone)",
                                                           "KrollaRagdollShoot(Clone)", "Shotgun(Clone)",
                                                           "BearTrap(Clone)"};
constexpr const char* kNoiseMarkerTag = "noiseobject";

}  // namespace

// While the scene is being woken the actors are simply placed: switching them off and on here
// would wake them out of their turn.
void EndDay::awake() {
    // Kept so that resetPlayer can restore the scale however the day changed it.
    playerScale_ = Player->transform().localScale();
    if (!noKrolla_Granpa) {
        krolla->transform().setPosition(krollaStartPos1->position());
        granpa->transform().setPosition(granpaStartPos1->position());
    }
    monster->transform().setPositionAndRotation(monsterStartPos1->position(), monsterStartPos1->rotation());
    bloodScreenTexture->crossFadeAlpha(0, 1, false);
}

void EndDay::update() {
    stareOverlay(time().deltaTime());
}

// The volume moves by a rate per second, whatever the frame rate: from silence to 0.7 at 0.4 per
// second takes 1.75 s, and back down at 0.1 per second 7 s. A stare that breaks off halfway falls
// from the volume reached.
void EndDay::stareOverlay(float dt) {
    auto& music = require<platform::audio::AudioSource>();
    if (FadingBlood) {
        bloodScreenTexture->crossFadeAlpha(1, 2, false);
        if (fadeUpMusic) return;
        music.volume += kOverlayMusicRise * dt;
        // A step can overshoot: 0.69 plus 0.4 * 0.05 s gives 0.71, which is cut to 0.7.
        // fadeUpMusic then ends the rise until the stare stops and clears it.
        if (music.volume > kOverlayMusicVolume) {
            music.volume = kOverlayMusicVolume;
            fadeUpMusic = true;
        }
    } else {
        fadeUpMusic = false;
        bloodScreenTexture->crossFadeAlpha(0, 2, false);
        music.volume -= kOverlayMusicFall * dt;
    }
}

Sequence EndDay::endDay() {
    // The flag holds from here until resetEverything clears it, about 3.5 s later (1.5 + 2), so a
    // second catch in that time cannot run the resets twice.
    if (enDayStart) co_return;
    FadingBlood = false;
    enDayStart = true;
    blackScreenTexture->crossFadeAlpha(1, 0.8f, false);
    co_await wait(kQuietAfter);

    quietTheActors();
    co_await wait(kResetAfter);

    resetEverything();
}

// Called when the actors are quieted and again in resetEverything, so hunt music that started
// during the wait between them is stopped too.
void EndDay::clearHuntMusic() {
    day_end::clearHuntMusic({&fadeMusicHolder, &fadeMusicHolderNightmare});
}

void EndDay::quietTheActors() {
    // EnemyReturn::update answers this flag with an immediate return, unless the enemy has already
    // returned since it was last re-armed or the player has won. It stays set until endOfDay.
    gameController->require<krollaRestartReal>().playerDead = true;
    gameController->require<granpaRestartReal>().playerDead = true;
    backgroundSound->require<fivedays::backgroundSound>().fadeDown = true;
    backgroundSoundOutside->require<fivedays::backgroundSound>().fadeDown = true;
    clearHuntMusic();
    ScreenSwipe->setActive(true);
    DoorHolder->require<OpenDoorsSystem>().playerInBalloon = false;
    ScreenSwipe->require<CameraFollowExample>().rotationx = 0;
    day_end::destroyNamed(*this, kLeftovers);
}

// The order counts: the player and the enemies are in their start state before nextDay opens the
// day, and enDayStart is cleared before that, so the new day can itself be ended.
void EndDay::resetEverything() {
    resetPlayer();
    placeEnemiesAtStart();
    resetKrolla();
    resetGrandpa();
    resetMonster();
    startSequence(vexandria->require<EnemyAIVexandria>().startVexandria());
    boneControllerKrolla->require<platform::anim::HeadLookAt>().setEnabled(false);
    boneControllerGranpa->require<platform::anim::HeadLookAt>().setEnabled(false);
    // These values are fixed here, unlike the player's scale, which comes from the scene. They are
    // set before nextDay has putInBed switch the player off and on to wake his mover.
    auto& mover = Player->require<platform::physics::CharacterController>();
    mover.slopeLimit = 50;
    mover.stepOffset = 0.09f;
    mover.skinWidth = 0.1f;
    mover.radius = 0.2f;
    mover.height = 2.55f;
    mover.center = {0, 0.52f, 0};
    clearHuntMusic();
    resetFire();
    enDayStart = false;
    destroyNoiseMarkers();
    // Only a count of exactly 5 ends the game: 4 goes to nextDay, 5 to GameOver, where the player
    // is not put back in bed.
    if (daysCountHolder->require<StartNewDay>().DayCounter != kLastDay) {
        nextDay();
    } else {
        clearHuntMusic();
        startSequence(GameOver());
    }
}

// Clears what the day left on the player, each flag on the component that holds it; moving him to
// the bed is left to nextDay.
void EndDay::resetPlayer() {
    // The catch switched the camera off with the player's body; the next day looks through it again.
    playerCam->setActive(true);
    playerCam->require<platform::render::Camera>().fieldOfView = kFieldOfView;
    swipe->setActive(true);
    playerCam->transform().setLocalRotation(math::identity());

    auto& controller = Player->require<FPSControllerNEW>();
    controller.forwardSpeed = 0;
    controller.backwardSpeed = 0;
    controller.sidestepSpeed = 0;
    controller.playerCrouch = false;
    controller.tempGravity = false;
    controller.ragdollIsHere = false;
    controller.playerCaught = false;
    controller.resetPlayerMovement();
    controller.onElevator = false;
    // Detached before the scale is restored below: without a parent his local scale is his scale
    // in the world, and nothing he rode on moves him any more.
    Player->transform().setParent(nullptr);

    gameController->require<MathissControls>().playerUnderHiss = false;
    playerHead->transform().setLocalRotation(math::identity());
    PickUpHolder->require<PickUpSystem>().playerTaken = false;
    DoorHolder->require<OpenDoorsSystem>().playerTaken = false;
    Player->require<playerCaught>().soundPlaying = false;
    playerHukarSigButton->require<playerCrawl>().playerIsStuck = false;
    Player->transform().setLocalScale(playerScale_);
    shootButtonHolder->setActive(true);
}

void EndDay::placeEnemiesAtStart() {
    day_end::placeOldEnemies(*this, krolla, krollaStartPos1, granpa, granpaStartPos1);
}

namespace {

// What a catch's end of day puts back alike on both old enemies; each adds what is its own.
void resetOldEnemy(OldEnemyAI& ai, platform::GameObject& body) {
    ai.attackingPlayer = false;
    ai.huntPlayer = false;
    // A return during the wait goes through noArrow, which switches the AI on; here it goes off
    // again, and EndDay does not switch it back on.
    ai.setEnabled(false);
    ai.dontHitPlayer = false;
    ai.KrollaGonnaSmack = false;
    ai.krollaHearObject = false;
    ai.waypointStop = true;
    ai.timer = EndDay::kEnemyStartTimer;
    ai.seePlayerTimer = false;
    ai.resetSafeTimer = false;
    ai.KrollaMoving = false;
    ai.monsterGetPlayer = false;
    ai.vexandriaGetPlayer = false;
    ai.walkingWater = false;
    if (auto* agent = body.getComponent<platform::nav::NavMeshAgent>()) agent->setEnabled(true);
    ai.krollaIsFollow = false;
    ai.getStunned = false;
    ai.playerHaveTeddy = false;
    ai.playerStandBed = false;
}

}  // namespace

void EndDay::resetKrolla() {
    auto& ai = krolla->require<EnemyAIKrolla>();
    resetOldEnemy(ai, *krolla);
    ai.granpaGetPlayer = false;
    ai.krollaIsStunned = false;
    krollaEye->require<EnemyEye>().PlayerUnhideShadow();

    // Clears playerDead and re-arms the return. If playerDead stayed set, the next day's stuns
    // would be cut short at once and a ragdoll's time would not count, so a shot enemy would not
    // come back.
    gameController->require<krollaRestartReal>().endOfDay();
}

void EndDay::resetGrandpa() {
    auto& ai = granpa->require<EnemyAIGrandpa>();
    resetOldEnemy(ai, *granpa);
    ai.krollaGetPlayer = false;
    ai.granpaSleeping = false;
    ai.granpaIsStunned = false;
    ai.granpaWillShoot = false;
    granpaEye->require<EnemyEyeGranpa>().PlayerUnhideShadow();

    auto& back = gameController->require<granpaRestartReal>();
    back.endOfDay();
    back.granpaHoldWeapon = true;
    granpaWeapon->setActive(true);
}

// Calls off the hunt and leaves the monster inert: its collider, if it has one, is off, and a
// search by another tag misses it. Its position is not touched here.
void EndDay::resetMonster() {
    auto& m = monster->require<MoatMonsterControls>();
    m.huntPlayer = false;
    m.playerDead = false;
    m.huntingPlayer = false;
    m.hitByGun = false;
    m.animPlayed = false;
    m.hitByGunTimer = 0;
    if (auto* body = monster->getComponent<platform::physics::Collider>()) body->setEnabled(false);
    monster->setTag("Untagged");
}

void EndDay::resetFire() {
    day_end::putOutFire(FireplaceHolder, Fire, Crow);
}

// Emptied first, so NPoints lists only the markers of this end of day and is empty when there were
// none. It is a record of destroyed objects, not of ones to use.
void EndDay::destroyNoiseMarkers() {
    NPoints.clear();
    for (platform::GameObject* marker : findAllWithTag(kNoiseMarkerTag)) {
        NPoints.emplace_back(marker);
        destroy(*marker);
    }
}

void EndDay::nextDay() {
    day_end::putInBed(*Player, *PlayerSpawnPosition_1, playerHead->require<Footsteps>());
    playerHukarSigButton->require<playerCrawl>().standUp();
    gameController->require<resetDay>().resetDays();
    startSequence(daysCountHolder->require<StartNewDay>().newDay());
    backgroundSoundOutside->require<fivedays::backgroundSound>().fadeDown = true;
    // quietTheActors faded both background sounds down; only this one is raised again for the new
    // day.
    backgroundSound->require<fivedays::backgroundSound>().fadeUp = true;
    for (const Object* button : {&bedButton1, &bedButton2, &bedButton3}) (*button)->setActive(false);
}

// Runs as a separate sequence, so its pause does not hold up resetEverything. This object has to
// stay active for those 1.1 s, since a pending sequence goes with its object's switch-off.
Sequence EndDay::GameOver() {
    co_await wait(kGameOverAfter);
    gameController->require<playerDead>().randomGameOverScene();
}

FIVEDAYS_DESCRIBE(EndDay, platform::Behaviour) {
    d.field("enDayStart", &EndDay::enDayStart)
        .field("FadingBlood", &EndDay::FadingBlood)
        .field("fadeUpMusic", &EndDay::fadeUpMusic)
        .field("noKrolla_Granpa", &EndDay::noKrolla_Granpa)
        .field("bloodScreenTexture", &EndDay::bloodScreenTexture)
        .field("blackScreenTexture", &EndDay::blackScreenTexture)
        .field("gameController", &EndDay::gameController)
        .field("daysCountHolder", &EndDay::daysCountHolder)
        .field("krolla", &EndDay::krolla)
        .field("granpa", &EndDay::granpa)
        .field("monster", &EndDay::monster)
        .field("vexandria", &EndDay::vexandria)
        .field("krollaEye", &EndDay::krollaEye)
        .field("granpaEye", &EndDay::granpaEye)
        .field("boneControllerKrolla", &EndDay::boneControllerKrolla)
        .field("boneControllerGranpa", &EndDay::boneControllerGranpa)
        .field("krollaStartPos1", &EndDay::krollaStartPos1)
        .field("granpaStartPos1", &EndDay::granpaStartPos1)
        .field("monsterStartPos1", &EndDay::monsterStartPos1)
        .field("PlayerSpawnPosition_1", &EndDay::PlayerSpawnPosition_1)
        .field("Player", &EndDay::Player)
        .field("playerCam", &EndDay::playerCam)
        .field("playerHead", &EndDay::playerHead)
        .field("ScreenSwipe", &EndDay::ScreenSwipe)
        .field("swipe", &EndDay::swipe)
        .field("shootButtonHolder", &EndDay::shootButtonHolder)
        .field("bedButton1", &EndDay::bedButton1)
        .field("bedButton2", &EndDay::bedButton2)
        .field("bedButton3", &EndDay::bedButton3)
        .field("PickUpHolder", &EndDay::PickUpHolder)
        .field("DoorHolder", &EndDay::DoorHolder)
        .field("playerHukarSigButton", &EndDay::playerHukarSigButton)
        .field("fadeMusicHolder", &EndDay::fadeMusicHolder)
        .field("fadeMusicHolderNightmare", &EndDay::fadeMusicHolderNightmare)
        .field("backgroundSound", &EndDay::backgroundSound)
        .field("backgroundSoundOutside", &EndDay::backgroundSoundOutside)
        .field("granpaWeapon", &EndDay::granpaWeapon)
        .field("FireplaceHolder", &EndDay::FireplaceHolder)
        .field("Fire", &EndDay::Fire)
        .field("Crow", &EndDay::Crow)
        .method("endDay", &EndDay::endDay)
        .method("GameOver", &EndDay::GameOver);
}

}  // namespace fivedays
