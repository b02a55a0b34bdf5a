#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"

namespace fivedays {

// The game over after the catch on day 5: one of three cut-scenes in turn (the old couple blow
// up a car, a rooftop with the moat monster, the old couple leave on the train; the turn is kept in
// the settings, so it goes on across games), or in Practice a plain game-over screen, and then back
// to the main menu.
class playerDead : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;
    using Image = platform::Handle<platform::ui::Image>;

    static constexpr int kScenes = 3;
    static constexpr float kCarSlowMotion = 0.5f;

    // ---- common --------------------------------------------------------------------------------
    Object gameController;  // FetchAds
    Object blackScreen;
    Image blackScreenFade;
    Object GameOverText;
    platform::Handle<platform::ui::Graphic> GameOverTextFade;  // an image or the text itself
    Object player;
    // ---- actors --------------------------------------------------------------------------------
    Object krolla, granpa, krollaBone, granpaBone, krollaSkin, granpaSkin, krollaAnim, granpaAnim, vexandria;
    Object krollaRagdoll;  // template of the body the explosion leaves
    Object monster, monsterBody, monsterAnim, monsterSound;
    // ---- hidden while a scene plays ------------------------------------------------------------
    Object joystick, swipe, pickUpButton, openDoorButton, optionButton, crouchButton, gunButton, stoneImages,
        lockpickPic, handObjects, objectPlaces, bloodscreen;
    // ---- sound ---------------------------------------------------------------------------------
    Object backgroundSoundInside, backgroundSoundOutside;  // backgroundSound
    Object MusicHolder, MusicHolderNightmare, GameOverMusic, GameOverMusic2, GameOverMusic3;
    // ---- scene 1, the car ----------------------------------------------------------------------
    Object GameOverSceneCarScene, playerEyeCam, CamOutsideCar, Explosion, dynamite;
    Place krollaStandPoint, granpaStandPoint;
    // ---- scene 2, the roof ---------------------------------------------------------------------
    Object GameOverSceneRoofScene, playerEyeCamRoof;
    Place krollaStandPointRoof, granpaStandPointRoof, monsterStandPointRoof, monsterBodyStandPointRoof;
    // ---- scene 3, the subway -------------------------------------------------------------------
    Object GameOverSceneSubwayScene, playerEyeCamSubway, Train, navCarve;
    Place krollaStandPointTrain, granpaStandPointTrain;

    bool endSceneRunning = false;  // scene option: a shot enemy leaves no body behind meanwhile

    void awake() override;

    // Called by the end of the last day.
    void randomGameOverScene();
    platform::Sequence startGameOverScene1();
    platform::Sequence startGameOverScene2();
    platform::Sequence startGameOverScene3();
    platform::Sequence gameOverPractice();
    // The end of every game over: back to the main menu.
    void playADS();

private:
    void hideTheGame(const Object& set, const Object& music);
    void hideControls();
    void place(const Object& actor, const Place& point);
    void showEnemies();
    void destroyShotRagdolls();
    void ambience(bool inside);
    void headsLetGo();
    platform::Sequence closing(float textWait, float afterText);
};

}  // namespace fivedays
