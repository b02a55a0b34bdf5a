/*
 * Ends a day by fading to black, clearing the field and putting the player and enemies back for
 * another day. EndDayUnderBed() is the driver: it waits between the stages and runs quiet(),
 * freeThePlayer() and resetAll() in that order, the later ones counting on what the earlier ones
 * did. resetAll() then compares the day counter with kLastDay and either calls nextDay() or starts
 * GameOver(), which hands over to playerDead. Most of the work consists of setting flags and poses
 * on components held by other scene objects, so the order of the writes matters more than the
 * values.
 */
#include "daycycle/playercaughtunderbed.hpp"

#include <array>

#include "daycycle/day_end_steps.hpp"
#include "daycycle/endday.hpp"
#include "daycycle/granparestartreal.hpp"
#include "daycycle/krollarestartreal.hpp"
#include "daycycle/playercaught.hpp"
#include "daycycle/playerdead.hpp"
#include "daycycle/resetday.hpp"
#include "daycycle/startnewday.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/opendoorssystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "menu/backgroundsound.hpp"
#include "menu/fadeupdownteddymusic.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "player/bedbutton.hpp"
#include "player/bedeyes.hpp"
#include "player/camerafollowexample.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/playercrawl.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;
namespace math = platform::math;

namespace {

// The shotgun stands in both lists because the two sweeps lie on either side of CheckInventory():
// quiet() uses this list before the hand is emptied, and resetAll() uses the next one after it.
constexpr std::initializer_list<const char*> kBodiesAndGun = {"PlayerRagdoll(Clone)", "GranpaRagdollShoot(Clone)",
                                                              "KrollaRagdollShoot(Clone)", "Shotgun(Clone)"};
constexpr std::initializer_list<const char*> kDroppedThings = {"Shotgun(Clone)", "BearTrap(Clone)"};
constexpr const char* kSetTrapTag = "BearTrapActivated";
// Each bed's camera faces along its bed again, ready for the next time he hides there.
constexpr std::array<platform::Vec3, playerCaughtUnderBed::kBeds> kBedCameraRest = {
    {{0, -90, 0}, {0, 90, 0}, {0, 270, 0}}};

}  // namespace

// Counted from the start, the fade begins at 1.7 seconds and takes 0.2, quiet() runs at 3.7,
// freeThePlayer() at 6.7 and resetAll() at 6.8. The cameras, the player and the enemies are
// therefore moved well after the fade has ended. Shortening a wait brings those jumps closer to
// the visible part.
Sequence playerCaughtUnderBed::EndDayUnderBed() {
    mittPrick->setActive(false);
    co_await wait(kBeforeFade);

    day_end::clearHuntMusic({&fadeMusicHolder, &fadeMusicHolderNightmare});
    gameController->require<EndDay>().FadingBlood = false;
    blackScreenTexture->crossFadeAlpha(1, kFade, false);
    co_await wait(kQuietAfter);

    quiet();
    co_await wait(kOutAfter);

    freeThePlayer();
    co_await wait(kResetAfter);

    resetAll();
}

// Runs apart from resetAll(), which starts it and goes on to beartrapDestroy(). The 1.1 second
// wait lets that reset finish before playerDead picks a scene.
Sequence playerCaughtUnderBed::GameOver() {
    co_await wait(kGameOverAfter);
    gameController->require<playerDead>().randomGameOverScene();
}

// Set traps are found by tag, while the loose ones are removed by name through kDroppedThings. The
// list is emptied first, so it holds this call's traps alone. Its entries have already been given
// to destroy(), so treat them as a record and not as live objects.
void playerCaughtUnderBed::beartrapDestroy() {
    beartraps.clear();
    for (platform::GameObject* trap : findAllWithTag(kSetTrapTag)) {
        beartraps.emplace_back(trap);
        destroy(*trap);
    }
}

// The three arrays share one index: for i = 1 the second holder, the second camera and the rest
// angle with yaw 90 belong together, so a new bed needs an entry in each. freeThePlayer() calls
// this with true and resetAll() again with false. By the second call the holders and buttons are
// normally off already, which leaves the player's state as its main effect.
void playerCaughtUnderBed::leaveTheBed(bool playerActive) {
    allBedButtons->setActive(true);
    const std::array<const Object*, kBeds> holders{&bedCam1Holder, &bedCam2Holder, &bedCam3Holder};
    const std::array<const Object*, kBeds> cameras{&bedCam1, &bedCam2, &bedCam3};
    for (int i = 0; i < kBeds; ++i) {
        if (!(*holders[i])->activeSelf()) continue;
        auto& view = (*cameras[i])->require<BedView>();
        view.lookAtKrolla = false;
        view.lookAtGranpa = false;
        // A view may have no stop script, and then there is nothing to switch back on.
        if (view.playerStopscript) view.playerStopscript->setEnabled(true);
        (*cameras[i])->transform().setLocalEulerAngles(kBedCameraRest[i]);
        (*holders[i])->setActive(false);
    }
    // PlayerHiding is cleared just on a button that is on; one that is already off is skipped with
    // its flag untouched.
    for (const Object* button : {&bedButton1, &bedButton2, &bedButton3}) {
        if (!(*button)->activeSelf()) continue;
        (*button)->require<BedHideButton>().PlayerHiding = false;
        (*button)->setActive(false);
    }
    Player->setActive(playerActive);
}

void playerCaughtUnderBed::quiet() {
    // The namespace is spelled out because this class has a member called backgroundSound, which
    // hides the component type of the same name inside its methods.
    soundHolder2->require<fivedays::backgroundSound>().fadeDown = true;
    teddyMusicHolder->require<fadeUpDownTeddyMusic>().playerCaught = true;
    day_end::destroyNamed(*this, kBodiesAndGun);
}

// The player object is switched on first, and the controller's speeds and state flags are cleared
// afterwards, so no movement or crouch from before the catch is carried into the new day.
void playerCaughtUnderBed::freeThePlayer() {
    leaveTheBed(true);
    playerCam->require<platform::render::Camera>().fieldOfView = kFieldOfView;
    playerCam->transform().setLocalRotation(math::identity());
    auto& controller = Player->require<FPSControllerNEW>();
    controller.forwardSpeed = 0;
    controller.backwardSpeed = 0;
    controller.sidestepSpeed = 0;
    controller.playerCrouch = false;
    controller.tempGravity = false;
    controller.ragdollIsHere = false;
    controller.playerCaught = false;
    playerHead->transform().setLocalRotation(math::identity());

    auto& pickUp = PickUpHolder->require<PickUpSystem>();
    auto& doors = DoorHolder->require<OpenDoorsSystem>();
    pickUp.playerTaken = doors.playerTaken = false;
    Player->require<playerCaught>().soundPlaying = false;
    // Held off while the hand empties, so neither ray takes up what falls from it.
    doors.playerTaken = pickUp.playerTaken = true;
    // Both playerTaken flags stay raised after this call. resetAll() lowers them 0.1 seconds
    // later, once it has destroyed the dropped things.
    gameController->require<InventorySystem>().CheckInventory();

    // ragdollSpawn has to be read here, because resetGrandpa() clears Granpa's flag later in the
    // sequence. The restart component is told through playerDead before its endOfDay() is called.
    if (Granpa->require<EnemyAIGrandpa>().ragdollSpawn) gameController->require<granpaRestartReal>().playerDead = true;
    if (Krolla->require<EnemyAIKrolla>().ragdollSpawn) gameController->require<krollaRestartReal>().playerDead = true;
    // The follow script keeps its own angle, which a new rotation on the transform does not
    // change, so it is zeroed as well. Without an object of that name the step is skipped.
    if (platform::GameObject* mainCamera = find("Main Camera"))
        mainCamera->require<CameraFollowExample>().rotationx = 0;
    playerCam->transform().setLocalRotation(math::identity());
}

// Loose objects go first, then the positions, then the enemies' state, and last the choice between
// a new day and the game over. Trap removal comes after that choice, so it happens on both paths.
void playerCaughtUnderBed::resetAll() {
    day_end::destroyNamed(*this, kDroppedThings);
    PickUpHolder->require<PickUpSystem>().playerTaken = false;
    DoorHolder->require<OpenDoorsSystem>().playerTaken = false;
    dropButtonHolder->setActive(true);
    shootButtonHolder->setActive(true);
    dropButton->setActive(false);

    // This is a passing position: a few steps further on the player is switched off, moved to
    // PlayerSpawnPosition_1 and switched on again, and that is where he ends up.
    placePlayer(PlayerStartPos);
    day_end::placeOldEnemies(*this, Krolla, KrollaStartPos, Granpa, GranpaStartPos);
    for (const Object* control : {&joystick, &crouchButton, &optionButton}) (*control)->setActive(false);
    leaveTheBed(false);
    placePlayer(PlayerSpawnPosition_1);
    Player->setActive(true);

    resetKrolla();
    resetGrandpa();
    vexandria->require<EnemyAIVexandria>().vexandriaPassive = false;
    mittPrick->setActive(false);
    // On a day that is followed by another, nextDay() calls resetDays() again, so that method has
    // to bear two calls in a row.
    gameController->require<resetDay>().resetDays();
    day_end::putOutFire(FireplaceHolder, Fire, Crow);

    // The test is for inequality, not order: a counter of 4 opens another day and 5 leads to the
    // game over.
    if (daysCountHolder->require<StartNewDay>().DayCounter != kLastDay) {
        nextDay();
    } else {
        day_end::clearHuntMusic({&fadeMusicHolder, &fadeMusicHolderNightmare});
        startSequence(GameOver());
    }
    beartrapDestroy();
}

void playerCaughtUnderBed::placePlayer(const Place& place) {
    Player->transform().setPositionAndRotation(place->position(), place->rotation());
}

namespace {

// What the under-bed ending puts back alike on both old enemies; each adds what is its own.
void resetOldEnemy(OldEnemyAI& ai) {
    ai.playerGetCaught = false;
    ai.attackingPlayer = false;
    ai.huntPlayer = false;
    // The AI component is left switched off; nothing in the reset helpers here turns it on again.
    ai.setEnabled(false);
    // Despite its name this flag belongs to the base class both enemies share, so it is cleared
    // for Granpa too.
    ai.krollaLookUnderBed = false;
    ai.hidingUnderBed1 = ai.hidingUnderBed2 = ai.hidingUnderBed3 = false;
    ai.playerHidingUnderBed = false;
    ai.krollaHearObject = false;
    ai.timer = playerCaughtUnderBed::kEnemyStartTimer;
    ai.seePlayerTimer = false;
    ai.resetSafeTimer = false;
    ai.getStunned = false;
    ai.playerHaveTeddy = false;
    ai.playerStandBed = false;
}

}  // namespace

// The flags are cleared before endOfDay(), so the restart component starts from an enemy with no
// hunt, catch or stun pending.
void playerCaughtUnderBed::resetKrolla() {
    auto& ai = Krolla->require<EnemyAIKrolla>();
    resetOldEnemy(ai);
    ai.granpaGetPlayer = false;
    ai.waypointStop = false;
    ai.krollaIsStunned = false;

    gameController->require<krollaRestartReal>().endOfDay();
}

void playerCaughtUnderBed::resetGrandpa() {
    auto& ai = Granpa->require<EnemyAIGrandpa>();
    resetOldEnemy(ai);
    ai.krollaGetPlayer = false;
    ai.granpaSleeping = false;
    ai.ragdollSpawn = false;
    ai.hitByGun = false;
    ai.granpaIsStunned = false;

    auto& back = gameController->require<granpaRestartReal>();
    back.endOfDay();
    // Set after endOfDay(), so Granpa holds his weapon and it is shown whatever that call did with
    // them.
    back.granpaHoldWeapon = true;
    granpaWeapon->setActive(true);
}

// Repeats the off, place, on order of resetAll() for the player, and calls standUp() once he is
// active again. newDay() is started as a sequence of its own, so the lines after it do not wait
// for the new day's opening to finish.
void playerCaughtUnderBed::nextDay() {
    auto& steps = playerHead->require<Footsteps>();
    steps.walkWater = false;
    steps.walkGrus = false;
    steps.walkConcrete = false;
    Player->setActive(false);
    placePlayer(PlayerSpawnPosition_1);
    Player->setActive(true);
    playerHukarSigButton->require<playerCrawl>().standUp();
    gameController->require<resetDay>().resetDays();
    startSequence(daysCountHolder->require<StartNewDay>().newDay());
    backgroundSoundOutside->require<fivedays::backgroundSound>().fadeDown = true;
    backgroundSound->require<fivedays::backgroundSound>().fadeUp = true;
    // Unlike leaveTheBed(), this switches the buttons off without checking their state.
    for (const Object* button : {&bedButton1, &bedButton2, &bedButton3}) (*button)->setActive(false);
}

// Each member is paired with a name given as a string, so renaming one in C++ leaves the other as
// it was. The beartraps list and the private helpers are not described.
FIVEDAYS_DESCRIBE(playerCaughtUnderBed, platform::Behaviour) {
    using C = playerCaughtUnderBed;
    d.field("gameController", &C::gameController)
        .field("blackScreenTexture", &C::blackScreenTexture)
        .field("daysCountHolder", &C::daysCountHolder)
        .field("Krolla", &C::Krolla)
        .field("Granpa", &C::Granpa)
        .field("vexandria", &C::vexandria)
        .field("Player", &C::Player)
        .field("PlayerStartPos", &C::PlayerStartPos)
        .field("KrollaStartPos", &C::KrollaStartPos)
        .field("GranpaStartPos", &C::GranpaStartPos)
        .field("PlayerSpawnPosition_1", &C::PlayerSpawnPosition_1)
        .field("playerCam", &C::playerCam)
        .field("playerHead", &C::playerHead)
        .field("joystick", &C::joystick)
        .field("crouchButton", &C::crouchButton)
        .field("optionButton", &C::optionButton)
        .field("mittPrick", &C::mittPrick)
        .field("allBedButtons", &C::allBedButtons)
        .field("dropButtonHolder", &C::dropButtonHolder)
        .field("shootButtonHolder", &C::shootButtonHolder)
        .field("dropButton", &C::dropButton)
        .field("playerHukarSigButton", &C::playerHukarSigButton)
        .field("bedCam1Holder", &C::bedCam1Holder)
        .field("bedCam2Holder", &C::bedCam2Holder)
        .field("bedCam3Holder", &C::bedCam3Holder)
        .field("bedCam1", &C::bedCam1)
        .field("bedCam2", &C::bedCam2)
        .field("bedCam3", &C::bedCam3)
        .field("bedButton1", &C::bedButton1)
        .field("bedButton2", &C::bedButton2)
        .field("bedButton3", &C::bedButton3)
        .field("DoorHolder", &C::DoorHolder)
        .field("PickUpHolder", &C::PickUpHolder)
        .field("teddyMusicHolder", &C::teddyMusicHolder)
        .field("soundHolder2", &C::soundHolder2)
        .field("fadeMusicHolder", &C::fadeMusicHolder)
        .field("fadeMusicHolderNightmare", &C::fadeMusicHolderNightmare)
        .field("backgroundSound", &C::backgroundSound)
        .field("backgroundSoundOutside", &C::backgroundSoundOutside)
        .field("granpaWeapon", &C::granpaWeapon)
        .field("FireplaceHolder", &C::FireplaceHolder)
        .field("Fire", &C::Fire)
        .field("Crow", &C::Crow)
        .method("EndDayUnderBed", &C::EndDayUnderBed)
        .method("GameOver", &C::GameOver)
        .method("beartrapDestroy", &C::beartrapDestroy);
}

}  // namespace fivedays
