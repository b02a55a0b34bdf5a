/*
 * Plays the endings by gate, train and balloon as timed sequences built from the same steps:
 * leaveTheGame clears the game away and brings in the set, showActors stands the characters at
 * their points, and closing shows the congratulation and calls the advert. A Route tells these
 * steps which set, music and points to use. The sequences also raise the ghost's fade flags, which
 * update turns into small alpha steps frame by frame. playerWon, raised in leaveTheGame, keeps the
 * Check methods from starting another ending.
 */
#include "daycycle/checkexitdoors.hpp"

#include <initializer_list>

#include "ads/fetchads.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_mesh_obstacle.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "settings/difficulty.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;

namespace {

constexpr platform::Color kGreen{0, 1, 0, 1};

void play(const CheckExitDoors::Object& holder, std::string_view clip) {
    holder->require<platform::anim::Animation>().play(clip);
}

// Takes the rotation too, so the stand point also decides which way the actor faces.
void place(const CheckExitDoors::Object& actor, const CheckExitDoors::Place& point) {
    actor->transform().setPositionAndRotation(point->position(), point->rotation());
}

platform::render::Material& materialOf(const CheckExitDoors::Object& o) {
    return o->require<platform::render::Renderer>().material(0);
}

// The ghost girl fades by her materials' alpha.
float alphaOf(const CheckExitDoors::Object& o) {
    // Read from the shared material, while addAlpha writes through material(0); the limits in
    // fadeGhost work only as long as a write there shows up here.
    return o->require<platform::render::Renderer>().sharedMaterial(0)->color().a;
}
// Does not clamp: fadeGhost compares before it adds, so an alpha can pass its limit by up to one
// step.
void addAlpha(const CheckExitDoors::Object& o, float step) {
    auto& m = materialOf(o);
    platform::Color c = m.color();
    c.a += step;
    m.setColor(c);
}

// The car leaves the navigation with the station: carved again at every step of its run, its
// door obstacles would flood the nav mesh with requests the enemies no longer need.
void stopCarving(platform::Transform& t) {
    // Obstacles are disabled, not removed, on this object first and then on each child, down the
    // whole tree.
    for (auto* o : t.gameObject().getComponents<platform::nav::NavMeshObstacle>()) o->setEnabled(false);
    for (platform::Transform* child : t.children()) stopCarving(*child);
}

}  // namespace

void CheckExitDoors::awake() {
    // Starts the congratulation transparent, so that closing can fade it in from 0.
    CongratulationsTextFade->setFadeAlpha(0);
    placeItemsByDifficulty();
}

// The creaking board and the extra plank make the house harder; the shotgun's cartridges get
// fewer. Krolla alone has no shotgun to load, and an unknown difficulty puts out nothing.
void CheckExitDoors::placeItemsByDifficulty() {
    const DifficultyRules* rules = currentRules(settings());
    if (!rules) return;
    if (rules->creakingFloor) KnarrGolv->setActive(true);
    if (rules->extraCrowbarPlank) extraCrowbarPlank->setActive(true);
    if (game_mode::enemySelection(settings()) == EnemySelection::KrollaOnly) return;
    // Gathered by address so that the count can index them: a shotgunAmmo of 2 puts out ammo_1 and
    // ammo_2, and a count above 4 stops at the fourth.
    const Object* cartridges[] = {&ammo_1, &ammo_2, &ammo_3, &ammo_4};
    for (int i = 0; i < rules->shotgunAmmo && i < 4; ++i) (*cartridges[i])->setActive(true);
}

void CheckExitDoors::update() {
    const float dt = time().deltaTime();
    fadeGhost(dt);
    tryOutOptions(dt);
}

void CheckExitDoors::fadeGhost(float dt) {
    // At 60 frames a second a step is 0.005, so from 0 the body takes about 1.3 seconds to reach
    // 0.4 and the hair about 1.7 to reach 0.5.
    const float step = kGhostFade * dt;
    if (vexandriaGone) {
        if (alphaOf(vexandriaTexture) > 0) addAlpha(vexandriaTexture, -step);
        if (alphaOf(hairTexture) > 0) addAlpha(hairTexture, -step);
        // The fade-out ends itself here; left set, the flag would take away again what a later
        // fade-in adds.
        if (alphaOf(vexandriaTexture) <= 0) vexandriaGone = false;
    }
    // Nothing in this class clears this flag. The two limits end the fade-in, and an alpha already
    // above its limit is left alone.
    if (vexandriaAwake) {
        if (alphaOf(vexandriaTexture) < kGhostBody) addAlpha(vexandriaTexture, step);
        if (alphaOf(hairTexture) < kGhostHair) addAlpha(hairTexture, step);
    }
}

void CheckExitDoors::tryOutOptions(float dt) {
    if (testGateEscapeEscape && !testOK) {
        // Marked before the call, so the option is used up even when CheckGateEscape refuses
        // because an escape already runs.
        testOK = true;
        CheckGateEscape();
    }
    if (testTrainEscapeEscape && !testtrainOK) {
        testtrainOK = true;
        CheckTrainEscape();
    }
    if (!textOn) return;
    // Counts only while textOn is set. Past 3 seconds the flag drops and textTimer zeroes the
    // count, so the next text gets its full time.
    texttimer += dt;
    if (texttimer > kTextShown) {
        textOn = false;
        textTimer();
    }
}

// Hides both texts, whichever was showing; either may be missing from the scene. It leaves textOn
// alone, so a call from elsewhere while that is set starts the count again from 0.
void CheckExitDoors::textTimer() {
    texttimer = 0;
    if (doorIsLockedText) doorIsLockedText->setActive(false);
    if (YouCantLeaveYetText) YouCantLeaveYetText->setActive(false);
}

// One ending per game: a second escape asked for while one runs would play its set over the
// first and leave for the menu twice.
void CheckExitDoors::CheckGateEscape() {
    // playerWon is not raised here but in leaveTheGame, which each escape sequence reaches before
    // its first wait. The sequences do not test it themselves, so an ending should be started
    // through these methods.
    if (!playerWon) startSequence(playerEscapeGate());
}
void CheckExitDoors::CheckTrainEscape() {
    if (!playerWon) startSequence(playerEscapeTrain());
}
void CheckExitDoors::CheckBalloonEscape() {
    if (!playerWon) startSequence(playerEscapeBalloon());
}

void CheckExitDoors::ElectricTrainON() {
    startSequence(setElectricON());
}
void CheckExitDoors::TrainKeyOK() {
    startSequence(trainKeyON());
}

// Works as a pair with trainKeyON: each sets its own flag before the wait and tests the other's
// after it, so the lamp turns green in whichever order power and key come. With power at 0 seconds
// and the key at 0.5, this one already finds the key at 0.8 and lights the lamp; trainKeyON sets
// the same green again at 1.3.
Sequence CheckExitDoors::setElectricON() {
    trainHasPower = true;
    co_await wait(kLampDelay);
    electricSparkle->setActive(true);
    electricSound->setActive(true);
    if (trainKeyIsOK) materialOf(trainControlLamp).setColor(kGreen);
}

Sequence CheckExitDoors::trainKeyON() {
    trainKeyIsOK = true;
    co_await wait(kLampDelay);
    if (trainHasPower) materialOf(trainControlLamp).setColor(kGreen);
}

void CheckExitDoors::playADS() {
    auto& ads = gameController->require<FetchAds>();
    // Set before the call, so the win already stands when ShowAd runs.
    ads.playerWin = true;
    ads.ShowAd();
}

CheckExitDoors::Route CheckExitDoors::gate() const {
    // Route is filled by position: set, music, Krolla, granpa, Vexandria. The three points share a
    // type, so swapping two would still compile. It holds references to this component's own
    // handles, which is why the sequences build it afresh for each step and keep none across a
    // wait.
    return {GateEscapeScene, EscapeMusic, krollaStandPoint, granpaStandPoint, vexandriaStandPoint};
}
CheckExitDoors::Route CheckExitDoors::train() const {
    return {TrainEscapeScene, EscapeMusicSubway, SubwaykrollaStandPoint, SubwaygranpaStandPoint,
            SubwayvexandriaStandPoint};
}
CheckExitDoors::Route CheckExitDoors::balloon() const {
    return {BalloonEscapeScene, EscapeMusicBalloon, krollaStandPointBalloon, granpaStandPointBalloon,
            vexandriaStandPointBalloon};
}

// The game goes: the enemies stop, the music and the controls go, the escape's set and music come.
void CheckExitDoors::leaveTheGame(const Route& route) {
    krolla->require<EnemyAIKrolla>().disableHeadFollow();
    granpa->require<EnemyAIGrandpa>().disableHeadFollow();
    // Both holders are cleared, whichever is in use, so no hunt stays marked once the couple are
    // switched off below.
    for (const Object* holder : {&HuntMusicHolder, &HuntMusicHolderNightmare}) {
        auto& hunt = (*holder)->require<fadeUpDownKrollaHunt>();
        hunt.krollaHunting = false;
        hunt.grandpaHunting = false;
    }
    vexandria->require<EnemyAIVexandria>().NotInGame = true;
    // She waits at her start place until showActors fetches her: 0.2 seconds on the gate and
    // balloon routes, 14.3 on the train (7.2 + 7.1).
    place(vexandria, vexandriaStartPos);
    krolla->setActive(false);
    granpa->setActive(false);
    route.set->setActive(true);
    blackScreen->setActive(true);
    playerWon = true;
    // The handles are used without a null test, so the scene has to fill in every one of them.
    for (const Object* o :
         {&player, &joystick, &swipe, &pickUpButton, &openDoorButton, &optionButton, &crouchButton, &gunButton,
          &stoneImages, &lockpickPic, &handObjects, &MusicHolder, &MusicHolderNightmare, &bloodScreen, &dropButton})
        (*o)->setActive(false);
    route.music->setActive(true);
}

// The ghost girl always watches him go; the old couple do unless the game is practice, each only
// when the game has them.
void CheckExitDoors::showActors(const Route& route) {
    // All three are placed whatever the mode. leaveTheGame has switched the couple off, so one
    // that is not in the game is moved but stays hidden.
    place(krolla, route.krolla);
    place(granpa, route.granpa);
    place(vexandria, route.vexandria);
    vexandria->setActive(true);
    // Her object is on but her enemy script is off: she is here to be looked at, not to hunt.
    vexandria->require<EnemyAIVexandria>().setEnabled(false);
    // Practice leaves before the ragdoll clean-up as well as before the couple.
    if (game_mode::isPractice(settings())) return;
    const EnemySelection which = game_mode::enemySelection(settings());
    // Each is ruled out only by the other's solo mode, so any other selection shows both.
    // GrandpaOnly gives withKrolla false and withGranpa true.
    const bool withKrolla = which != EnemySelection::GrandpaOnly, withGranpa = which != EnemySelection::KrollaOnly;
    if (withGranpa) {
        granpaBone->setActive(true);
        granpa->setActive(true);
        play(granpaAnim, "search");
    }
    if (withKrolla) {
        krollaBone->setActive(true);
        krolla->setActive(true);
        play(krollaAnim, "Look");
    }
    // A body left lying would show the same character twice. find gives one object or none, so at
    // most one body goes for each name.
    for (const char* name : {"KrollaRagdollShoot(Clone)", "GranpaRagdollShoot(Clone)"})
        if (platform::GameObject* body = find(name)) destroy(*body);
}

Sequence CheckExitDoors::closing() {
    // The gate and train endings hid the hair at their start. It has to be active again for its
    // fade-in to be seen.
    vexandriaHair->setActive(true);
    vexandriaAwake = true;
    // Leaves time for the ghost's fade-in, under 2 seconds from 0, before the text comes.
    co_await wait(4);

    // The text object is switched on before its fade starts, still at the alpha of 0 that awake
    // gave it.
    CongratulationsText->setActive(true);
    CongratulationsTextFade->crossFadeAlpha(1, 1.2f, false);
    blackScreenFade->crossFadeAlpha(1, 0.8f, false);
    co_await wait(5);

    // The 2 second fade fits inside the 3 second wait, so the text is gone when the advert is
    // called, 12 seconds after closing began (4 + 5 + 3).
    CongratulationsTextFade->crossFadeAlpha(0, 2, false);
    co_await wait(3);

    playADS();
}

Sequence CheckExitDoors::playerEscapeGate() {
    // Hidden before showActors switches her on, so the hair does not show ahead of the fade-in
    // that closing starts.
    vexandriaHair->setActive(false);
    leaveTheGame(gate());
    co_await wait(0.2f);

    showActors(gate());
    co_await wait(0.2f);

    // The black screen starts to clear 0.4 seconds after the game was left, with the actors
    // already in place.
    blackScreenFade->crossFadeAlpha(0, 4, false);
    co_await wait(8);

    // Awaited, not started on its own, so this sequence ends only after the advert call, about
    // 20.4 seconds in (8.4 + 12).
    co_await closing();
}

// He drives off seen from the cab; the end camera then shows who stays behind on the platform.
Sequence CheckExitDoors::playerEscapeTrain() {
    trainEscapeIsOn = true;
    vexandriaHair->setActive(false);
    leaveTheGame(train());
    // Clears almost at once, unlike the 4 seconds of the other endings: the ride is to be seen
    // from its start, and no actors have to be placed first.
    blackScreenFade->crossFadeAlpha(0, 0.1f, false);
    playerHead->setActive(true);
    play(Accelerator, "AcceleratorBack");
    // Has to come before the clip below moves the train, or the obstacles would be carved again
    // along the way.
    stopCarving(Train->transform());
    play(Train, "TrainAway");
    co_await wait(7.2f);

    play(Accelerator, "AcceleratorForward");
    co_await wait(7.1f);

    // The view changes from the cab to the end camera 14.3 seconds in, and only now are the actors
    // placed, since nobody needs them during the ride.
    playerHead->setActive(false);
    EndCam->setActive(true);
    showActors(train());
    co_await wait(0.2f);
    co_await wait(6);

    co_await closing();
}

Sequence CheckExitDoors::playerEscapeBalloon() {
    leaveTheGame(balloon());
    // Fades the ghost out instead of hiding her hair. From 0.4 the body is gone in about 1.3
    // seconds, long before closing asks for the fade-in 18.4 seconds from here, so the two fades
    // do not pull against each other.
    vexandriaGone = true;
    co_await wait(0.2f);

    showActors(balloon());
    co_await wait(0.2f);

    blackScreenFade->crossFadeAlpha(0, 4, false);
    co_await wait(18);

    co_await closing();
}

FIVEDAYS_DESCRIBE(CheckExitDoors, platform::Behaviour) {
    using C = CheckExitDoors;
    // Only the two texts at the end are optional, matching the null tests in textTimer; the other
    // handles are used without one. A new handle that may be left empty needs both the mark and a
    // test.
    d.field("playerWon", &C::playerWon)
        .field("trainEscapeIsOn", &C::trainEscapeIsOn)
        .field("trainHasPower", &C::trainHasPower)
        .field("trainKeyIsOK", &C::trainKeyIsOK)
        .field("vexandriaAwake", &C::vexandriaAwake)
        .field("vexandriaGone", &C::vexandriaGone)
        .field("gameController", &C::gameController)
        .field("player", &C::player)
        .field("playerHead", &C::playerHead)
        .field("blackScreen", &C::blackScreen)
        .field("blackScreenFade", &C::blackScreenFade)
        .field("CongratulationsText", &C::CongratulationsText)
        .field("CongratulationsTextFade", &C::CongratulationsTextFade)
        .field("krolla", &C::krolla)
        .field("krollaSkin", &C::krollaSkin)
        .field("krollaBone", &C::krollaBone)
        .field("krollaAnim", &C::krollaAnim)
        .field("granpa", &C::granpa)
        .field("granpaSkin", &C::granpaSkin)
        .field("granpaBone", &C::granpaBone)
        .field("granpaAnim", &C::granpaAnim)
        .field("vexandria", &C::vexandria)
        .field("vexandriaHair", &C::vexandriaHair)
        .field("vexandriaStartPos", &C::vexandriaStartPos)
        .field("vexandriaTexture", &C::vexandriaTexture)
        .field("hairTexture", &C::hairTexture)
        .field("KnarrGolv", &C::KnarrGolv)
        .field("extraCrowbarPlank", &C::extraCrowbarPlank)
        .field("ammo_1", &C::ammo_1)
        .field("ammo_2", &C::ammo_2)
        .field("ammo_3", &C::ammo_3)
        .field("ammo_4", &C::ammo_4)
        .field("electricSparkle", &C::electricSparkle)
        .field("electricSound", &C::electricSound)
        .field("trainControlLamp", &C::trainControlLamp)
        .field("joystick", &C::joystick)
        .field("swipe", &C::swipe)
        .field("pickUpButton", &C::pickUpButton)
        .field("openDoorButton", &C::openDoorButton)
        .field("optionButton", &C::optionButton)
        .field("crouchButton", &C::crouchButton)
        .field("gunButton", &C::gunButton)
        .field("stoneImages", &C::stoneImages)
        .field("handObjects", &C::handObjects)
        .field("lockpickPic", &C::lockpickPic)
        .field("bloodScreen", &C::bloodScreen)
        .field("dropButton", &C::dropButton)
        .field("MusicHolder", &C::MusicHolder)
        .field("MusicHolderNightmare", &C::MusicHolderNightmare)
        .field("EscapeMusic", &C::EscapeMusic)
        .field("EscapeMusicSubway", &C::EscapeMusicSubway)
        .field("EscapeMusicBalloon", &C::EscapeMusicBalloon)
        .field("HuntMusicHolder", &C::HuntMusicHolder)
        .field("HuntMusicHolderNightmare", &C::HuntMusicHolderNightmare)
        .field("GateEscapeScene", &C::GateEscapeScene)
        .field("krollaStandPoint", &C::krollaStandPoint)
        .field("granpaStandPoint", &C::granpaStandPoint)
        .field("vexandriaStandPoint", &C::vexandriaStandPoint)
        .field("TrainEscapeScene", &C::TrainEscapeScene)
        .field("Train", &C::Train)
        .field("Accelerator", &C::Accelerator)
        .field("EndCam", &C::EndCam)
        .field("SubwaykrollaStandPoint", &C::SubwaykrollaStandPoint)
        .field("SubwaygranpaStandPoint", &C::SubwaygranpaStandPoint)
        .field("SubwayvexandriaStandPoint", &C::SubwayvexandriaStandPoint)
        .field("BalloonEscapeScene", &C::BalloonEscapeScene)
        .field("krollaStandPointBalloon", &C::krollaStandPointBalloon)
        .field("granpaStandPointBalloon", &C::granpaStandPointBalloon)
        .field("vexandriaStandPointBalloon", &C::vexandriaStandPointBalloon)
        .field("testGateEscapeEscape", &C::testGateEscapeEscape)
        .field("testOK", &C::testOK)
        .field("testTrainEscapeEscape", &C::testTrainEscapeEscape)
        .field("testtrainOK", &C::testtrainOK)
        .field("textOn", &C::textOn)
        .field("texttimer", &C::texttimer)
        .field("doorIsLockedText", &C::doorIsLockedText, platform::optional)
        .field("YouCantLeaveYetText", &C::YouCantLeaveYetText, platform::optional)
        .method("CheckGateEscape", &C::CheckGateEscape)
        .method("CheckTrainEscape", &C::CheckTrainEscape)
        .method("CheckBalloonEscape", &C::CheckBalloonEscape)
        .method("ElectricTrainON", &C::ElectricTrainON)
        .method("TrainKeyOK", &C::TrainKeyOK)
        .method("playADS", &C::playADS)
        .method("textTimer", &C::textTimer)
        .method("playerEscapeGate", &C::playerEscapeGate)
        .method("playerEscapeTrain", &C::playerEscapeTrain)
        .method("playerEscapeBalloon", &C::playerEscapeBalloon)
        .method("setElectricON", &C::setElectricON)
        .method("trainKeyON", &C::trainKeyON);
}

}  // namespace fivedays
