/*
 * Runs the opening of the game and of each day as a chain of sequences. start launches gameStart,
 * which either plays the intro to its end and starts newDay, or gives way to skippingIntroScene,
 * which update launches when a skip is asked for. newDay holds the player, counts the day and goes
 * on to newDayAfterADS, directly or by way of the advert. That sequence shows the day picture,
 * lets the player rise and calls startEnemies. The sequences share their state through members
 * that can change during a wait, so the skip flag and the day are read again afterwards.
 */
#include "daycycle/startnewday.hpp"

#include <array>
#include <initializer_list>

#include "ads/fetchads.hpp"
#include "daycycle/day_end_steps.hpp"
#include "daycycle/granparestartreal.hpp"
#include "daycycle/krollarestartreal.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/fireplacetimer.hpp"
#include "menu/backgroundsound.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/newjoystickscript.hpp"
#include "player/savesensitivitydata.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;
namespace math = platform::math;
using platform::anim::Animation;

namespace {

// Sizes the table, bounds the stored number (0 to 5) and sets the end of the random draw (1 to 6),
// so the three change together.
constexpr int kLayoutCount = 6;

// What each of the six object layouts switches on, and the "randomNR" it leaves for the next game.
struct Layout {
    std::initializer_list<StartNewDay::Object StartNewDay::*> objects;
    StartNewDay::Object StartNewDay::*ghostGirlItem;
    StartNewDay::Object StartNewDay::*coconutItem;
    // Layout N leaves N and the last one leaves 0, so successive games walk through the layouts in
    // turn: a stored 0 opens layout 1 and leaves 1, a stored 5 opens layout 6 and leaves 0.
    int nextStored;
};

using S = StartNewDay;
// Index i holds layout i + 1. No entry hands out the same kind of key twice: where ghostGirlItem
// is a safe key, coconutItem is a padlock key or the coin, and the other way round.
const std::array<Layout, kLayoutCount> kLayouts = {{
    {{&S::objectsPlace1, &S::op1_1, &S::op1_2, &S::op1_3}, &S::safeKey_Vexandria, &S::Coin_Coconut, 1},
    {{&S::objectsPlace2, &S::op2_1, &S::op2_2, &S::op2_3}, &S::padlockKey_Vexandria, &S::Coin_Coconut, 2},
    {{&S::objectsPlace3, &S::op3_1, &S::op3_2, &S::op3_3, &S::op3_4, &S::op3_5},
     &S::padlockKey_Vexandria,
     &S::safeKey_Coconut,
     3},
    {{&S::objectsPlace4, &S::op4_1, &S::op4_2, &S::op4_3}, &S::padlockKey_Vexandria, &S::Coin_Coconut, 4},
    {{&S::objectsPlace5, &S::op5_1, &S::op5_2}, &S::safeKey_Vexandria, &S::padlockKey_Coconut, 5},
    {{&S::objectsPlace6, &S::op6_1, &S::op6_2}, &S::padlockKey_Vexandria, &S::safeKey_Coconut, 0},
}};

void setActive(const StartNewDay::Object& object, bool active) {
    object->setActive(active);
}

// Shared by newDay and newDayAfterADS, so the player faces the same way when the day is prepared
// and when the controls return.
platform::Quat facingIntoTheRoom() {
    return math::fromEuler({0, 90, 0});
}

void playClip(const StartNewDay::Object& object, std::string_view clip) {
    object->require<Animation>().play(clip);
}

void crossFadeClip(const StartNewDay::Object& object, std::string_view clip) {
    object->require<Animation>().crossFade(clip);
}

}  // namespace

// The game start begins before the first frame rather than when the component is created: the
// other components of the scene find their objects by name when they are created, and must still
// see the controls that the game start hides.
void StartNewDay::start() {
    startSequence(gameStart());
}

// Sets the scene up before its first wait, then goes through the intro and tests IntroSceneStop
// before each stage, because update can set it during a wait. After a skip this sequence still
// sits out its main waits, but it starts no further stage and ends without opening the day.
Sequence StartNewDay::gameStart() {
    auto& store = settings();
    // They stay off through the intro and the day picture; startEnemies decides who comes on.
    for (const Object* o : {&krolla, &granpa, &Vexandria}) setActive(*o, false);
    setControlsActive(false);
    krolla->transform().setPosition(krollaStartPos1->position());
    granpa->transform().setPosition(granpaStartPos1->position());
    granpa->require<EnemyAIGrandpa>().setEnabled(false);
    pianoLucka->transform().setEulerAngles({-90, 0, 90});

    // Read once for sky, objects and music, so the three agree on the look.
    bool nightmare = game_mode::nightmareLook(store);
    world().system<platform::render::RenderWorld>().environment().skybox =
        (nightmare ? skyMaterial_Nightmare : skyMaterial).asset;
    nightmareObjects->setActive(nightmare);
    Leaf->setActive(!nightmare);

    Object& music = nightmare ? musicHolderNightmare : musicHolder;
    music->setActive(true);
    // The holder is switched on first in either case and then left as the music setting asks; the
    // other look's holder is not touched here.
    music->setActive(game_mode::musicOn(store));

    savedValue->require<saveSensitivityData>().sliderValue = static_cast<float>(game_mode::sensitivity(store));
    // This just raises the request. IntroSceneStop is set by update, and the wait below gives it
    // time to do so before the first test.
    if (game_mode::introSkipped(store)) skipIntro();
    Vexandria->require<EnemyAIVexandria>().NotInGame = !game_mode::ghostGirlPlays(store);
    co_await wait(1);

    if (!IntroSceneStop) backgroundSoundOutside->require<backgroundSound>().fadeUp = true;
    co_await wait(1);

    if (!IntroSceneStop) {
        // The intro animation's events drive the intro set (IntroScript).
        playClip(startIntroScene, "IntroAnimation");
        // The two black images clear at different speeds, 4 s and 2 s, so the view is fully open
        // when the slower one is done. The 4 s wait below matches it, and the skip button appears
        // after that.
        blackScreenTexture->crossFadeAlpha(0, 4, false);
        blackScreenStartTexture->crossFadeAlpha(0, 2, false);
    }
    co_await wait(4);

    if (!IntroSceneStop) SkipIntroButton->setActive(true);
    // Without a skip the closing fade begins 1 + 1 + 4 + 64 = 70 s after the start, and the day
    // opens 3 s later.
    co_await wait(kIntroLength);

    if (!IntroSceneStop) {
        blackScreenTexture->crossFadeAlpha(1, 0.8f, false);
        co_await wait(3);
    }

    SkipIntroButton->setActive(false);
    // A skip that came during the closing fade carries on from here in its own sequence.
    if (IntroSceneStop) co_return;
    // The 3 s wait outlasts the 0.8 s fade, so the player is moved and the intro set removed
    // behind a black screen.
    placePlayer();
    IntroScene->setActive(false);
    backgroundSoundOutside->require<backgroundSound>().fadeDown = true;
    backgroundSoundInside->require<backgroundSound>().fadeUp = true;
    startSequence(newDay());
}

// Starts nothing itself: it leaves a request for update, so several calls before the next update
// still count as one.
void StartNewDay::skipIntro() {
    abortIntroScene = true;
    SkipIntroButton->setActive(false);
}

void StartNewDay::update() {
    if (!abortIntroScene) return;
    // The request is cleared before IntroSceneStop is tested, so a second one is used up without
    // starting another skipping sequence, which would count an extra day.
    abortIntroScene = false;
    if (IntroSceneStop) return;
    IntroSceneStop = true;
    startSequence(skippingIntroScene());
}

// Takes over the end of gameStart for a skipped intro: it goes to black, places the player, swaps
// the sounds and opens the day.
Sequence StartNewDay::skippingIntroScene() {
    blackScreenTexture->crossFadeAlpha(1, 0.8f, false);
    // Longer than the 0.8 s fade, so the change of place happens out of sight. The black image
    // stays up until newDayAfterADS fades it away.
    co_await wait(2);
    placePlayer();
    IntroScene->setActive(false);
    backgroundSoundOutside->require<backgroundSound>().fadeDown = true;
    backgroundSoundInside->require<backgroundSound>().fadeUp = true;
    // Leave the gate, its lock and the bridge as the intro would have.
    playClip(Grind, "IntroGrindClose");
    playClip(GrindLock, "GrindLocked");
    playClip(Brygga, "BryggaUpp");
    startSequence(newDay());
}

// Called while the screen is black, by whichever sequence ends the intro.
void StartNewDay::placePlayer() {
    // Finding no ragdoll is a normal case and skips the step. One call removes at most one.
    if (platform::GameObject* ragdoll = find("PlayerRagdoll(Clone)")) destroy(*ragdoll);
    day_end::putInBed(*Player, *PlayerSpawnPosition_1, PlayerCam->require<Footsteps>());
}

// Counts a day on each call, so it must run exactly once for each day opened. The player is left
// held; newDayAfterADS gives the controls back.
Sequence StartNewDay::newDay() {
    Player->require<platform::physics::CharacterController>().setEnabled(true);
    auto& controller = Player->require<FPSControllerNEW>();
    // Stays set through the advert and the day picture, until newDayAfterADS clears it.
    controller.playerCaught = true;
    controller.resetPlayerMovement();
    controller.playerLandHard = false;
    mainCam->transform().setLocalRotation(math::identity());
    Player->transform().setLocalRotation(facingIntoTheRoom());
    // Both holders are reset, so there is no need to ask here which look is in use.
    for (const Object* holder : {&fadeMusicHolder, &fadeMusicHolderNightmare}) {
        auto& hunt = (*holder)->require<fadeUpDownKrollaHunt>();
        hunt.krollaHunting = false;
        hunt.grandpaHunting = false;
        hunt.playerCaught = true;
    }
    // Raised before isAdvertDay is asked, so the test is about the day now opening: the first call
    // turns 0 into 1, and the third call is the first to reach the advert.
    DayCounter += 1;
    if (isAdvertDay()) gameController->require<FetchAds>().playerStillInGame = true;
    co_await wait(1);

    // placeObjectLayout only switches things on, so a second run on a later day would lay another
    // layout over the first.
    if (!objectsPlaceIsChosen) {
        objectsPlaceIsChosen = true;
        placeObjectLayout();
    }
    disarmLeftOutEnemies();
    // The day is read again after the wait, as every later step reads it.
    if (isAdvertDay()) {
        // The advert resumes the day through newDayAfterADS when it closes, fails or is not ready.
        auto& ads = gameController->require<FetchAds>();
        ads.playerStillInGame = true;
        ads.ShowAd();
    } else {
        startSequence(newDayAfterADS());
    }
}

// Takes the layout from the number the last game stored, or draws one when that number is out of
// range. A stored 3 gives layout 4 and writes 4; a stored -1 or 6 gives a random layout from 1 to
// 6 and writes 0.
void StartNewDay::placeObjectLayout() {
    auto& store = settings();
    int stored = store.getInt(keys::randomNR);
    int layout;
    int next;
    // Also guards the table access: a number from the settings becomes an index only after this
    // test.
    if (stored >= 0 && stored < kLayoutCount) {
        layout = stored + 1;
        next = kLayouts[static_cast<size_t>(stored)].nextStored;
    } else {
        layout = random().range(1, kLayoutCount + 1);
        RandomObjectsStart = static_cast<float>(layout);
        // After a random draw the next game begins the round at layout 1, whichever layout was
        // drawn.
        next = 0;
    }
    const Layout& chosen = kLayouts[static_cast<size_t>(layout - 1)];
    // Nothing here switches the other layouts off, so their objects have to be inactive in the
    // scene already.
    for (auto member : chosen.objects) setActive(this->*member, true);
    setActive(this->*chosen.ghostGirlItem, true);
    setActive(this->*chosen.coconutItem, true);
    store.setInt(keys::randomNR, next);
}

// Runs at each day opening. Practice disarms both enemies whatever the selection says; where both
// rules hit the same enemy, the second sets the same values again. Nothing here arms an enemy
// again, so a selection changed during the game can take an enemy out but not bring one back.
void StartNewDay::disarmLeftOutEnemies() {
    // A disarmed enemy still walks its rounds, unseen and unable to touch the player.
    auto disarm = [](const Object& root, const Object& skin, const Object& bone) {
        root->require<platform::physics::Collider>().setEnabled(false);
        skin->require<platform::render::Renderer>().setEnabled(false);
        bone->setActive(false);
    };
    auto& store = settings();
    if (game_mode::isPractice(store)) {
        disarm(krolla, krollaSkin, krollaBone);
        disarm(granpa, granpaSkin, granpaBone);
    }
    EnemySelection enemies = game_mode::enemySelection(store);
    if (enemies == EnemySelection::KrollaOnly) disarm(granpa, granpaSkin, granpaBone);
    if (enemies == EnemySelection::GrandpaOnly) disarm(krolla, krollaSkin, krollaBone);
}

// Each step reads the day afresh (the day count may change while the sequence waits).
Sequence StartNewDay::newDayAfterADS() {
    auto& steps = PlayerCam->require<Footsteps>();
    // The injuries build up by day: hurt comes on day 2 and is still set on day 3, when the blood
    // on the ground appears; day 4 replaces it with morehurt. Day 5 changes nothing here, so day
    // 4's state carries on.
    if (currentDay() == 2) steps.hurt = true;
    if (currentDay() == 3) bloodOnGround->setActive(true);
    if (currentDay() == 4) {
        steps.hurt = false;
        steps.morehurt = true;
        bloodDay4->setActive(true);
    }
    co_await wait(2);

    playerStop = find("Main Camera");
    playerStopscript = playerStop->getComponent<CameraFollowExample>();
    // On day 1 gameStart has hidden them already; on later days they may still be on from the day
    // before.
    setControlsActive(false);
    AllStoneSpawnAreas->setActive(true);
    soundHolder->setActive(true);
    // Awaited rather than started, so the 2 s of full picture begin after the fade-in has ended.
    co_await fadeDayPicture(currentDay(), 0, 1);
    co_await wait(2);

    soundHolder2->require<backgroundSound>().fadeUp = true;
    // The first fade-in runs at the scene's own speed. From this line on the speed is 1, so this
    // fade-out, like the fades of later days, takes about a second.
    fadeTextSpeed = 1;
    co_await fadeDayPicture(currentDay(), 1, 0);

    // dayText gives null for a day outside 1 to 5, hence the test before the double dereference.
    if (Object* text = dayText(currentDay())) (*text)->setActive(false);
    co_await wait(1);

    showMusic();
    co_await wait(1);

    // The black takes 4 s to clear but the rise is waited for only 3.12 s, so the controls return
    // about 0.9 s before the view is fully clear.
    blackScreenTexture->crossFadeAlpha(0, 4, false);
    crossFadeClip(PlayerCam, "PlayerRiseNy");
    co_await wait(kRiseTime);

    crossFadeClip(PlayerCam, "playerIdleNY");

    joystick->setActive(true);
    joystickScript->require<NewJoystickScript>().resetJoystick();
    // setControlsActive(true) would not do here, since crouchButton, allBedButtons and
    // beartrapButton are not in its list.
    for (const Object* o :
         {&crouchButtonParent, &crouchButton, &optionButton, &pickUpButton, &openDoorButton, &swipeControl, &mittPrick})
        setActive(*o, true);
    playerStopscript->setEnabled(true);
    soundHolder->setActive(false);
    for (const Object* o : {&lockpickButton, &allBedButtons, &beartrapButton}) setActive(*o, true);

    auto& controller = Player->require<FPSControllerNEW>();
    controller.playerCaught = false;
    controller.setEnabled(true);
    controller.resetPlayerMovement();
    // Set afresh at each opening, so speeds changed during the day before do not carry over.
    controller.forwardSpeed = 6;
    controller.backwardSpeed = 4;
    controller.sidestepSpeed = 6;
    // The same pose as in newDay, applied again in case the view has turned since then.
    mainCam->transform().setLocalRotation(math::identity());
    Player->transform().setLocalRotation(facingIntoTheRoom());
    // Comes last, once the player can move again.
    startEnemies();
}

// Reads the settings again, so a change made since gameStart takes effect here. With music off
// both holders go silent; with music on just the holder of the current look is switched on, and
// the other is left as it is.
void StartNewDay::showMusic() {
    auto& store = settings();
    if (!game_mode::musicOn(store)) {
        musicHolder->setActive(false);
        musicHolderNightmare->setActive(false);
    } else if (game_mode::nightmareLook(store)) {
        musicHolderNightmare->setActive(true);
    } else {
        musicHolder->setActive(true);
    }
}

// Puts both old enemies at random start places and clears what the last hunt left in them. Enemies
// that disarmLeftOutEnemies has disarmed are started too: activating the root does not switch
// their collider, renderer or bone back on.
void StartNewDay::startEnemies() {
    const std::array<Place*, 3> krollaPlaces = {&krollaStartPos1, &krollaStartPos2, &krollaStartPos3};
    const std::array<Place*, 4> granpaPlaces = {&granpaStartPos1, &granpaStartPos2, &granpaStartPos3, &granpaStartPos4};
    // The upper bound is not drawn: range(1, 4) gives 1, 2 or 3, and k - 1 indexes the three
    // places. A new start place needs a longer array and a higher bound together.
    int k = random().range(1, 4);
    RandomStartkrolla = static_cast<float>(k);
    krolla->transform().setPosition((*krollaPlaces[static_cast<size_t>(k - 1)])->position());
    int g = random().range(1, 5);
    RandomStartgranpa = static_cast<float>(g);
    granpa->transform().setPosition((*granpaPlaces[static_cast<size_t>(g - 1)])->position());

    // Activated after the move, so an enemy that was off appears at its new place and newNav below
    // sets out from there.
    krolla->setActive(true);
    granpa->setActive(true);
    auto& oldWoman = krolla->require<EnemyAIKrolla>();
    oldWoman.setEnabled(true);
    oldWoman.playerNearKrolla = false;
    oldWoman.timer = kEnemyStartTimer;
    oldWoman.playerHiding = false;
    oldWoman.playerHidingNotTouch = false;
    oldWoman.newNav();
    oldWoman.playerGetCaught = false;
    auto& oldMan = granpa->require<EnemyAIGrandpa>();
    oldMan.setEnabled(true);
    // This is the grandpa's own flag, despite its name; clearing the one on krolla does not clear
    // it.
    oldMan.playerNearKrolla = false;
    oldMan.timer = kEnemyStartTimer;
    oldMan.playerHiding = false;
    oldMan.playerHidingNotTouch = false;
    oldMan.newNav();
    oldMan.playerGetCaught = false;
    oldMan.stopWalk = false;

    gameController->require<krollaRestartReal>().playerDead = false;
    gameController->require<granpaRestartReal>().playerDead = false;
    ticketRobot->require<TicketRobotScript>().setEnabled(true);
    // The same setting that gave NotInGame at the game start, read again at each day opening.
    Vexandria->setActive(game_mode::ghostGirlPlays(settings()));
    // Once crowDead is set, the crow stays away at later openings too.
    Crow->setActive(!gameController->require<FireplaceTimer>().crowDead);
}

// Covers these eight controls; crouchButton, beartrapButton and allBedButtons keep the state they
// have.
void StartNewDay::setControlsActive(bool active) {
    for (const Object* o : {&joystick, &crouchButtonParent, &optionButton, &mittPrick, &pickUpButton, &openDoorButton,
                            &swipeControl, &lockpickButton})
        setActive(*o, active);
}

// Returns a pointer to the member itself, not a copy, or null for a day without a text. Day 3
// gives texts[2]; callers must test for null.
StartNewDay::Object* StartNewDay::dayText(int day) {
    const std::array<Object*, 5> texts = {&day1Text, &day2Text, &day3Text, &day4Text, &day5Text};
    return day >= 1 && day <= 5 ? texts[static_cast<size_t>(day - 1)] : nullptr;
}

// The game ends with the catch on day 5, so there is always a picture; a day outside 1..5 simply
// shows none.
Sequence StartNewDay::fadeDayPicture(int day, float startLevel, float endLevel) {
    const std::array<Picture*, 5> pictures = {&day1, &day2, &day3, &day4, &day5};
    if (day >= 1 && day <= 5) co_await fadePicture(*pictures[static_cast<size_t>(day - 1)], startLevel, endLevel);
}

// None of these five is a coroutine: each hands back the sequence of fadePicture, so the caller
// runs that one directly.
Sequence StartNewDay::FadeText1(float s, float e, float) {
    return fadePicture(day1, s, e);
}
Sequence StartNewDay::FadeText2(float s, float e, float) {
    return fadePicture(day2, s, e);
}
Sequence StartNewDay::FadeText3(float s, float e, float) {
    return fadePicture(day3, s, e);
}
Sequence StartNewDay::FadeText4(float s, float e, float) {
    return fadePicture(day4, s, e);
}
Sequence StartNewDay::FadeText5(float s, float e, float) {
    return fadePicture(day5, s, e);
}

// The handle is taken by value so that the coroutine keeps its own copy across frames; a reference
// could outlive what it refers to.
Sequence StartNewDay::fadePicture(Picture picture, float startLevel, float endLevel) {
    // Each frame shows the level for t, then t advances; the fade ends as soon as t reaches 1,
    // so the last level shown is the one of the frame before.
    float t = 0;
    // At speed 1 and 0.25 s a frame, a fade from 0 to 1 shows 0, 0.25, 0.5 and 0.75 and then ends.
    // Even one very long frame shows the start level once.
    do {
        picture->color.a = startLevel + math::clamp01(t) * (endLevel - startLevel);
        co_await platform::nextFrame();
        // Runs after the frame change, so it adds the new frame's time. The speed is asked for
        // each frame, and a change to fadeTextSpeed acts in the middle of a fade.
        t += time().deltaTime() * fadeSpeed();
    } while (t < 1);
}

// A speed of 0 or less (or not a number) would hold the day picture, and the frozen player, for
// ever: such a scene value fades at the slowest speed instead, and says so once.
float StartNewDay::fadeSpeed() {
    // Tested as greater than 0 because that comparison is false for NaN as well, which then falls
    // through to the slow speed.
    if (fadeTextSpeed > 0) return fadeTextSpeed;
    world().log().errorOnce("StartNewDay.fadeTextSpeed",
                            gameObject().path() + ": StartNewDay.fadeTextSpeed is " + std::to_string(fadeTextSpeed) +
                                "; the day pictures fade at " + std::to_string(kSlowestFade) + " per second instead");
    return kSlowestFade;
}

// Exact comparison works because DayCounter goes up in whole steps from 0, and a float holds small
// whole numbers exactly. A fractional value such as 3.5 would miss the advert although currentDay
// gives 3.
bool StartNewDay::isAdvertDay() const {
    return DayCounter == 3 || DayCounter == 5;
}

// The cast drops any fraction, so the result can serve as a whole day number for the picture and
// text lookups.
int StartNewDay::currentDay() const {
    return static_cast<int>(DayCounter);
}

// playerStop and playerStopscript are marked optional because newDayAfterADS fills them in at each
// day opening, so the scene need not supply them.
FIVEDAYS_DESCRIBE(StartNewDay, platform::Behaviour) {
    d.field("blackScreenStartTexture", &StartNewDay::blackScreenStartTexture)
        .field("blackScreenTexture", &StartNewDay::blackScreenTexture)
        .field("day1", &StartNewDay::day1)
        .field("day2", &StartNewDay::day2)
        .field("day3", &StartNewDay::day3)
        .field("day4", &StartNewDay::day4)
        .field("day5", &StartNewDay::day5)
        .field("day1Text", &StartNewDay::day1Text)
        .field("day2Text", &StartNewDay::day2Text)
        .field("day3Text", &StartNewDay::day3Text)
        .field("day4Text", &StartNewDay::day4Text)
        .field("day5Text", &StartNewDay::day5Text)
        .field("joystick", &StartNewDay::joystick)
        .field("joystickScript", &StartNewDay::joystickScript)
        .field("swipeControl", &StartNewDay::swipeControl)
        .field("crouchButton", &StartNewDay::crouchButton)
        .field("crouchButtonParent", &StartNewDay::crouchButtonParent)
        .field("optionButton", &StartNewDay::optionButton)
        .field("mittPrick", &StartNewDay::mittPrick)
        .field("pickUpButton", &StartNewDay::pickUpButton)
        .field("openDoorButton", &StartNewDay::openDoorButton)
        .field("lockpickButton", &StartNewDay::lockpickButton)
        .field("beartrapButton", &StartNewDay::beartrapButton)
        .field("allBedButtons", &StartNewDay::allBedButtons)
        .field("soundHolder", &StartNewDay::soundHolder)
        .field("soundHolder2", &StartNewDay::soundHolder2)
        .field("backgroundSoundOutside", &StartNewDay::backgroundSoundOutside)
        .field("backgroundSoundInside", &StartNewDay::backgroundSoundInside)
        .field("musicHolder", &StartNewDay::musicHolder)
        .field("musicHolderNightmare", &StartNewDay::musicHolderNightmare)
        .field("fadeMusicHolder", &StartNewDay::fadeMusicHolder)
        .field("fadeMusicHolderNightmare", &StartNewDay::fadeMusicHolderNightmare)
        .field("IntroScene", &StartNewDay::IntroScene)
        .field("startIntroScene", &StartNewDay::startIntroScene)
        .field("SkipIntroButton", &StartNewDay::SkipIntroButton)
        .field("Player", &StartNewDay::Player)
        .field("PlayerCam", &StartNewDay::PlayerCam)
        .field("mainCam", &StartNewDay::mainCam)
        .field("PlayerSpawnPosition_1", &StartNewDay::PlayerSpawnPosition_1)
        .field("savedValue", &StartNewDay::savedValue)
        .field("playerStop", &StartNewDay::playerStop, platform::optional)
        .field("playerStopscript", &StartNewDay::playerStopscript, platform::optional)
        .field("krolla", &StartNewDay::krolla)
        .field("krollaSkin", &StartNewDay::krollaSkin)
        .field("krollaBone", &StartNewDay::krollaBone)
        .field("granpa", &StartNewDay::granpa)
        .field("granpaSkin", &StartNewDay::granpaSkin)
        .field("granpaBone", &StartNewDay::granpaBone)
        .field("krollaStartPos1", &StartNewDay::krollaStartPos1)
        .field("krollaStartPos2", &StartNewDay::krollaStartPos2)
        .field("krollaStartPos3", &StartNewDay::krollaStartPos3)
        .field("granpaStartPos1", &StartNewDay::granpaStartPos1)
        .field("granpaStartPos2", &StartNewDay::granpaStartPos2)
        .field("granpaStartPos3", &StartNewDay::granpaStartPos3)
        .field("granpaStartPos4", &StartNewDay::granpaStartPos4)
        .field("Vexandria", &StartNewDay::Vexandria)
        .field("ticketRobot", &StartNewDay::ticketRobot)
        .field("Crow", &StartNewDay::Crow)
        .field("Grind", &StartNewDay::Grind)
        .field("GrindLock", &StartNewDay::GrindLock)
        .field("Brygga", &StartNewDay::Brygga)
        .field("pianoLucka", &StartNewDay::pianoLucka)
        .field("bloodOnGround", &StartNewDay::bloodOnGround)
        .field("bloodDay4", &StartNewDay::bloodDay4)
        .field("skyMaterial", &StartNewDay::skyMaterial)
        .field("skyMaterial_Nightmare", &StartNewDay::skyMaterial_Nightmare)
        .field("nightmareObjects", &StartNewDay::nightmareObjects)
        .field("Leaf", &StartNewDay::Leaf)
        .field("gameController", &StartNewDay::gameController)
        .field("AllStoneSpawnAreas", &StartNewDay::AllStoneSpawnAreas)
        .field("objectsPlace1", &StartNewDay::objectsPlace1)
        .field("objectsPlace2", &StartNewDay::objectsPlace2)
        .field("objectsPlace3", &StartNewDay::objectsPlace3)
        .field("objectsPlace4", &StartNewDay::objectsPlace4)
        .field("objectsPlace5", &StartNewDay::objectsPlace5)
        .field("objectsPlace6", &StartNewDay::objectsPlace6)
        .field("op1_1", &StartNewDay::op1_1)
        .field("op1_2", &StartNewDay::op1_2)
        .field("op1_3", &StartNewDay::op1_3)
        .field("op2_1", &StartNewDay::op2_1)
        .field("op2_2", &StartNewDay::op2_2)
        .field("op2_3", &StartNewDay::op2_3)
        .field("op3_1", &StartNewDay::op3_1)
        .field("op3_2", &StartNewDay::op3_2)
        .field("op3_3", &StartNewDay::op3_3)
        .field("op3_4", &StartNewDay::op3_4)
        .field("op3_5", &StartNewDay::op3_5)
        .field("op4_1", &StartNewDay::op4_1)
        .field("op4_2", &StartNewDay::op4_2)
        .field("op4_3", &StartNewDay::op4_3)
        .field("op5_1", &StartNewDay::op5_1)
        .field("op5_2", &StartNewDay::op5_2)
        .field("op6_1", &StartNewDay::op6_1)
        .field("op6_2", &StartNewDay::op6_2)
        .field("padlockKey_Vexandria", &StartNewDay::padlockKey_Vexandria)
        .field("safeKey_Vexandria", &StartNewDay::safeKey_Vexandria)
        .field("padlockKey_Coconut", &StartNewDay::padlockKey_Coconut)
        .field("safeKey_Coconut", &StartNewDay::safeKey_Coconut)
        .field("Coin_Coconut", &StartNewDay::Coin_Coconut)
        .field("DayCounter", &StartNewDay::DayCounter)
        .field("fadeTextSpeed", &StartNewDay::fadeTextSpeed)
        .field("objectsPlaceIsChosen", &StartNewDay::objectsPlaceIsChosen)
        .field("RandomObjectsStart", &StartNewDay::RandomObjectsStart)
        .field("RandomStartkrolla", &StartNewDay::RandomStartkrolla)
        .field("RandomStartgranpa", &StartNewDay::RandomStartgranpa)
        .field("abortIntroScene", &StartNewDay::abortIntroScene)
        .field("IntroSceneStop", &StartNewDay::IntroSceneStop)
        .method("skipIntro", &StartNewDay::skipIntro)
        .method("skippingIntroScene", &StartNewDay::skippingIntroScene)
        .method("newDay", &StartNewDay::newDay)
        .method("newDayAfterADS", &StartNewDay::newDayAfterADS);
}

}  // namespace fivedays
