/*
 * Plays the ending of a lost game and leads back to the main menu. randomGameOverScene() picks one
 * of four coroutines, and the three cut-scenes share one pattern: set the ambience, stop the
 * enemies' AI, swap the game for a set behind a black screen, place the actors while they are
 * hidden, show them, fade in and run timed beats. Each then fades to black and awaits closing(),
 * which shows the text and calls playADS(). The practice ending skips the set and the actors but
 * closes the same way. The stored turn is the one piece of state that links one game over to the
 * next.
 */
#include "daycycle/playerdead.hpp"

#include <initializer_list>
#include <tuple>

#include "ads/fetchads.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "menu/backgroundsound.hpp"
#include "platform/animation/animation.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;
using platform::anim::Animation;

namespace {

// Switches to the clip directly; where a pose has to blend into the next one, the scenes call
// crossFade() themselves.
void play(const playerDead::Object& holder, std::string_view clip) {
    holder->require<Animation>().play(clip);
}

}  // namespace

// The game-over text fades in from nothing.
void playerDead::awake() {
    GameOverTextFade->setFadeAlpha(0);
}

// The choice is a fixed rotation, not a draw. A stored 0 plays scene 1 and stores 1, then 1 plays
// scene 2 and stores 2, then 2 plays scene 3 and stores 0.
void playerDead::randomGameOverScene() {
    auto& store = settings();
    // Practice returns before the stored turn is touched, so it does not use up a scene.
    if (game_mode::isPractice(store)) {
        startSequence(gameOverPractice());
        return;
    }
    // An unknown stored turn counts as the first scene's.
    switch (store.getInt(keys::GameOverSceneData)) {
        // The next turn is stored before the scene starts, so a scene that is cut short still
        // counts as shown.
        case 1:
            store.setInt(keys::GameOverSceneData, 2);
            startSequence(startGameOverScene2());
            break;
        case 2:
            store.setInt(keys::GameOverSceneData, 0);
            startSequence(startGameOverScene3());
            break;
        // A stored 7, for example, plays scene 1 and stores 1, which brings the value back into
        // the rotation.
        default:
            store.setInt(keys::GameOverSceneData, 1);
            startSequence(startGameOverScene1());
            break;
    }
}

// Each handle is dereferenced in list order, so an unset one throws NullReference and the objects
// after it stay visible.
void playerDead::hideControls() {
    for (const Object* o : {&joystick, &swipe, &pickUpButton, &openDoorButton, &optionButton, &crouchButton, &gunButton,
                            &stoneImages, &lockpickPic, &handObjects, &objectPlaces})
        (*o)->setActive(false);
}

// The black screen goes up before the player is switched off and the set appears. There is no wait
// inside, so the whole swap is done in one step. Both hunt music holders are silenced before the
// scene's own music starts.
void playerDead::hideTheGame(const Object& set, const Object& music) {
    blackScreen->setActive(true);
    player->setActive(false);
    set->setActive(true);
    hideControls();
    MusicHolder->setActive(false);
    MusicHolderNightmare->setActive(false);
    music->setActive(true);
}

// The scenes call this while the actors are switched off and show them afterwards, so the jump to
// the stand point is not seen.
void playerDead::place(const Object& actor, const Place& point) {
    actor->transform().setPositionAndRotation(point->position(), point->rotation());
}

// Bone, root and skin are switched separately, so all three are restored whatever state the enemy
// was in when the day ended. The skin is restored through its Renderer, not through the object's
// active flag.
void playerDead::showEnemies() {
    for (const auto& [root, bone, skin] :
         {std::tuple{&krolla, &krollaBone, &krollaSkin}, std::tuple{&granpa, &granpaBone, &granpaSkin}}) {
        (*bone)->setActive(true);
        (*root)->setActive(true);
        (*skin)->require<platform::render::Renderer>().setEnabled(true);
    }
}

// Looks up one body per name and does nothing where none is found. The scenes call it after
// showEnemies(), when the standing actors have taken the place of the bodies.
void playerDead::destroyShotRagdolls() {
    for (const char* name : {"KrollaRagdollShoot(Clone)", "GranpaRagdollShoot(Clone)"})
        if (platform::GameObject* body = find(name)) destroy(*body);
}

// Fades one ambience up and the other down.
void playerDead::ambience(bool inside) {
    // The conditional picks which flag receives the true: ambience(true) raises fadeUp on the
    // inside sound and fadeDown on the outside one. Flags are only raised here, never lowered.
    auto& in = backgroundSoundInside->require<backgroundSound>();
    auto& out = backgroundSoundOutside->require<backgroundSound>();
    (inside ? in.fadeUp : in.fadeDown) = true;
    (inside ? out.fadeDown : out.fadeUp) = true;
}

// The old couple are set pieces now: their heads let go, their brains stop and their agents leave
// the nav mesh, since the sets stand off it.
void playerDead::headsLetGo() {
    // Has to run before place(), while the scene still has the actors where the game left them;
    // otherwise a running brain or agent could pull them away from their stand points.
    auto& oldWoman = krolla->require<EnemyAIKrolla>();
    auto& oldMan = granpa->require<EnemyAIGrandpa>();
    oldWoman.disableHeadFollow();
    oldMan.disableHeadFollow();
    oldWoman.setEnabled(false);
    oldMan.setEnabled(false);
    // The agent is optional, unlike the AI components above: an enemy without one is passed over.
    for (const Object* o : {&krolla, &granpa})
        if (auto* agent = (*o)->getComponent<platform::nav::NavMeshAgent>()) agent->setEnabled(false);
}

// The text shows over black for a while, fades out, and the game goes back to the menu.
Sequence playerDead::closing(float textWait, float afterText) {
    // Each wait includes the fade started just before it. With closing(5, 5) the text takes 0.5
    // seconds to appear, stands for 4.5, fades for 3, and 2 seconds of plain black follow before
    // the menu. The caller must have faded the screen to black already.
    GameOverText->setActive(true);
    GameOverTextFade->crossFadeAlpha(1, 0.5f, false);
    co_await wait(textWait);
    GameOverTextFade->crossFadeAlpha(0, 3, false);
    co_await wait(afterText);
    playADS();
}

// By the sum of the waits, the dynamite appears at 7.7 seconds, is let go at 12.8, Granpa walks
// off at 14.8 and the view changes at 16.4. The beats are matched to the clips by time alone, so a
// changed clip length needs a changed wait.
Sequence playerDead::startGameOverScene1() {
    ambience(false);
    headsLetGo();
    krolla->setActive(false);
    granpa->setActive(false);
    hideTheGame(GameOverSceneCarScene, GameOverMusic);
    co_await wait(0.2f);

    place(krolla, krollaStandPoint);
    place(granpa, granpaStandPoint);
    showEnemies();
    play(krollaAnim, "dropDynamite");
    play(granpaAnim, "LookInCar");
    destroyShotRagdolls();
    blackScreenFade->crossFadeAlpha(0, 1, false);
    co_await wait(7.5f);

    dynamite->setActive(true);
    co_await wait(5.1f);

    // Detached first, so that it no longer follows its holder, and then given to physics. While
    // kinematic it would not fall.
    dynamite->transform().setParent(nullptr);
    dynamite->require<platform::physics::Rigidbody>().isKinematic = false;
    co_await wait(2);

    // Two Animation components run at once here, one on the root object and one on the animated
    // model.
    play(granpa, "WalkFromCar");
    play(granpaAnim, "walkExplosion");
    co_await wait(1.6f);

    // The explosion is seen from outside the car, in slow motion.
    playerEyeCam->setActive(false);
    CamOutsideCar->setActive(true);
    bloodscreen->setActive(false);
    // The time scale is shared by the whole game and outlasts this coroutine, so it has to be put
    // back before the scene ends.
    time().timeScale = kCarSlowMotion;
    co_await wait(1);

    Explosion->setActive(true);
    // The standing figure goes off before its ragdoll is made at the same stand point, so the two
    // bodies do not overlap.
    krolla->setActive(false);
    dynamite->setActive(false);
    instantiate(*krollaRagdoll, krollaStandPoint->position(), krollaStandPoint->rotation());
    co_await wait(4);

    blackScreenFade->crossFadeAlpha(1, 2.5f, false);
    co_await wait(2);

    // Normal speed returns before closing(), so the slow motion does not carry over into the menu.
    time().timeScale = 1;
    co_await closing(5, 5);
}

// Same opening as the car scene, with the monster as a third actor. Its GameOverScenePlay flag is
// raised before it is first hidden, so it is already set when the monster is shown again.
Sequence playerDead::startGameOverScene2() {
    ambience(false);
    headsLetGo();
    monster->require<MoatMonsterControls>().GameOverScenePlay = true;
    for (const Object* o : {&krolla, &granpa, &monster}) (*o)->setActive(false);
    hideTheGame(GameOverSceneRoofScene, GameOverMusic2);
    co_await wait(0.2f);

    place(krolla, krollaStandPointRoof);
    place(granpa, granpaStandPointRoof);
    place(monster, monsterStandPointRoof);
    // The body has a stand point of its own and is placed after the root, so moving the root
    // cannot shift it afterwards.
    place(monsterBody, monsterBodyStandPointRoof);
    showEnemies();
    // showEnemies() covers the old couple only, so the monster is switched on separately.
    monster->setActive(true);
    for (const Object* o : {&krollaAnim, &granpaAnim, &monsterAnim}) play(*o, "idle");
    destroyShotRagdolls();
    blackScreenFade->crossFadeAlpha(0, 1, false);
    co_await wait(6.5f);

    monsterSound->setActive(true);
    co_await wait(4.6f);

    granpaAnim->require<Animation>().crossFade("shootGun");
    co_await wait(2.38f);

    auto& monsterClips = monsterAnim->require<Animation>();
    // At 0.8 speed about 0.56 seconds of the attack have played when the black comes 0.7 seconds
    // later, so a change to the speed also moves the point where the scene cuts off.
    monsterClips["attack"].speed = 0.8f;
    monsterClips.crossFade("attack");
    co_await wait(0.7f);

    blackScreenFade->crossFadeAlpha(1, 0.1f, false);
    co_await wait(2);

    co_await closing(5, 6);
}

Sequence playerDead::startGameOverScene3() {
    ambience(true);
    headsLetGo();
    for (const Object* o : {&krolla, &granpa, &monster}) (*o)->setActive(false);
    hideTheGame(GameOverSceneSubwayScene, GameOverMusic3);
    navCarve->setActive(false);
    co_await wait(0.2f);

    place(krolla, krollaStandPointTrain);
    place(granpa, granpaStandPointTrain);
    // As children of the train they ride along when its clip moves it. Their agents were switched
    // off in headsLetGo(), so nothing holds them back.
    krolla->transform().setParent(&Train->transform());
    granpa->transform().setParent(&Train->transform());
    showEnemies();
    play(krollaAnim, "idle");
    play(granpaAnim, "idle");
    destroyShotRagdolls();
    blackScreenFade->crossFadeAlpha(0, 1, false);
    co_await wait(6.5f);

    play(Train, "TrainAway");
    co_await wait(8.4f);

    // Starts 8.4 seconds after the train sets off, while Krolla stays in her idle clip.
    play(granpaAnim, "dancing");
    co_await wait(3);

    blackScreenFade->crossFadeAlpha(1, 0.1f, false);
    co_await wait(2);

    co_await closing(5, 6);
}

// Leaves the player, the old couple, the ambience and the music as they are, and hides just
// Vexandria and the controls. The waits add up to 3.7 seconds before closing() and 10 within it,
// so the menu comes after 13.7.
Sequence playerDead::gameOverPractice() {
    vexandria->setActive(false);
    blackScreen->setActive(true);
    hideControls();
    co_await wait(1.7f);

    blackScreenFade->crossFadeAlpha(1, 0.1f, false);
    co_await wait(2);

    co_await closing(5, 5);
}

// All four endings arrive here through closing(), so a change to the way back to the menu needs
// making in this one place.
void playerDead::playADS() {
    gameController->require<FetchAds>().ToMainMenu();
}

// endSceneRunning is described along with the scene objects, and nothing in this class's methods
// writes it. The private helpers, closing() among them, are not described.
FIVEDAYS_DESCRIBE(playerDead, platform::Behaviour) {
    d.field("gameController", &playerDead::gameController)
        .field("blackScreen", &playerDead::blackScreen)
        .field("blackScreenFade", &playerDead::blackScreenFade)
        .field("GameOverText", &playerDead::GameOverText)
        .field("GameOverTextFade", &playerDead::GameOverTextFade)
        .field("player", &playerDead::player)
        .field("krolla", &playerDead::krolla)
        .field("granpa", &playerDead::granpa)
        .field("krollaBone", &playerDead::krollaBone)
        .field("granpaBone", &playerDead::granpaBone)
        .field("krollaSkin", &playerDead::krollaSkin)
        .field("granpaSkin", &playerDead::granpaSkin)
        .field("krollaAnim", &playerDead::krollaAnim)
        .field("granpaAnim", &playerDead::granpaAnim)
        .field("vexandria", &playerDead::vexandria)
        .field("krollaRagdoll", &playerDead::krollaRagdoll)
        .field("monster", &playerDead::monster)
        .field("monsterBody", &playerDead::monsterBody)
        .field("monsterAnim", &playerDead::monsterAnim)
        .field("monsterSound", &playerDead::monsterSound)
        .field("joystick", &playerDead::joystick)
        .field("swipe", &playerDead::swipe)
        .field("pickUpButton", &playerDead::pickUpButton)
        .field("openDoorButton", &playerDead::openDoorButton)
        .field("optionButton", &playerDead::optionButton)
        .field("crouchButton", &playerDead::crouchButton)
        .field("gunButton", &playerDead::gunButton)
        .field("stoneImages", &playerDead::stoneImages)
        .field("lockpickPic", &playerDead::lockpickPic)
        .field("handObjects", &playerDead::handObjects)
        .field("objectPlaces", &playerDead::objectPlaces)
        .field("bloodscreen", &playerDead::bloodscreen)
        .field("backgroundSoundInside", &playerDead::backgroundSoundInside)
        .field("backgroundSoundOutside", &playerDead::backgroundSoundOutside)
        .field("MusicHolder", &playerDead::MusicHolder)
        .field("MusicHolderNightmare", &playerDead::MusicHolderNightmare)
        .field("GameOverMusic", &playerDead::GameOverMusic)
        .field("GameOverMusic2", &playerDead::GameOverMusic2)
        .field("GameOverMusic3", &playerDead::GameOverMusic3)
        .field("GameOverSceneCarScene", &playerDead::GameOverSceneCarScene)
        .field("playerEyeCam", &playerDead::playerEyeCam)
        .field("krollaStandPoint", &playerDead::krollaStandPoint)
        .field("granpaStandPoint", &playerDead::granpaStandPoint)
        .field("CamOutsideCar", &playerDead::CamOutsideCar)
        .field("Explosion", &playerDead::Explosion)
        .field("dynamite", &playerDead::dynamite)
        .field("GameOverSceneRoofScene", &playerDead::GameOverSceneRoofScene)
        .field("playerEyeCamRoof", &playerDead::playerEyeCamRoof)
        .field("krollaStandPointRoof", &playerDead::krollaStandPointRoof)
        .field("granpaStandPointRoof", &playerDead::granpaStandPointRoof)
        .field("monsterStandPointRoof", &playerDead::monsterStandPointRoof)
        .field("monsterBodyStandPointRoof", &playerDead::monsterBodyStandPointRoof)
        .field("GameOverSceneSubwayScene", &playerDead::GameOverSceneSubwayScene)
        .field("playerEyeCamSubway", &playerDead::playerEyeCamSubway)
        .field("Train", &playerDead::Train)
        .field("krollaStandPointTrain", &playerDead::krollaStandPointTrain)
        .field("granpaStandPointTrain", &playerDead::granpaStandPointTrain)
        .field("navCarve", &playerDead::navCarve)
        .field("endSceneRunning", &playerDead::endSceneRunning)
        .method("randomGameOverScene", &playerDead::randomGameOverScene)
        .method("startGameOverScene1", &playerDead::startGameOverScene1)
        .method("startGameOverScene2", &playerDead::startGameOverScene2)
        .method("startGameOverScene3", &playerDead::startGameOverScene3)
        .method("gameOverPractice", &playerDead::gameOverPractice)
        .method("playADS", &playerDead::playADS);
}

}  // namespace fivedays
