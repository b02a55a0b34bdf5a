#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"

namespace fivedays {

// The three escapes and their endings: through the front gate, on the train and in the balloon.
// Each leaves the game (the player and his controls go, the old couple and the ghost girl stand at
// the escape place), shows the congratulation, hands over to the advert and goes back to the menu.
// It also puts out the items the difficulty allows when the game scene starts, keeps the train's
// power and key, and holds `playerWon`, which stops every enemy return for good.
class CheckExitDoors : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;
    using Image = platform::Handle<platform::ui::Image>;

    static constexpr float kGhostFade = 0.3f;  // alpha per second
    static constexpr float kGhostBody = 0.4f, kGhostHair = 0.5f;
    static constexpr float kLampDelay = 0.8f;
    static constexpr float kTextShown = 3;  // seconds a "not yet" text stays

    // ---- run-time state ------------------------------------------------------------------------
    bool playerWon = false;        // an escape has started: knocked-out enemies no longer return
    bool trainEscapeIsOn = false;  // the train escape has started
    bool trainHasPower = false;    // the third lever is on
    bool trainKeyIsOK = false;     // the train key is in its place
    bool vexandriaAwake = false;   // the ghost girl fades in ...
    bool vexandriaGone = false;    // ... or out, a little every frame
    float texttimer = 0;

    // ---- scene ---------------------------------------------------------------------------------
    Object gameController;  // FetchAds
    Object player, playerHead;
    Object blackScreen, CongratulationsText;
    Image blackScreenFade;
    platform::Handle<platform::ui::Graphic> CongratulationsTextFade;  // an image or the text itself
    // The old couple as the escape shows them: their roots, bones and clip players (the skins are
    // the scene's: they show as the game mode left them).
    Object krolla, krollaSkin, krollaBone, krollaAnim, granpa, granpaSkin, granpaBone, granpaAnim;
    Object vexandria, vexandriaHair, vexandriaTexture, hairTexture;
    Place vexandriaStartPos;
    // Put out by difficulty.
    Object KnarrGolv, extraCrowbarPlank, ammo_1, ammo_2, ammo_3, ammo_4;
    // The train's power.
    Object electricSparkle, electricSound, trainControlLamp;
    // Hidden by an escape.
    Object joystick, swipe, pickUpButton, openDoorButton, optionButton, crouchButton, gunButton, stoneImages,
        handObjects, lockpickPic, bloodScreen, dropButton;
    Object MusicHolder, MusicHolderNightmare, EscapeMusic, EscapeMusicSubway, EscapeMusicBalloon;
    Object HuntMusicHolder, HuntMusicHolderNightmare;  // fadeUpDownKrollaHunt
    // The escape sets.
    Object GateEscapeScene;
    Place krollaStandPoint, granpaStandPoint, vexandriaStandPoint;
    Object TrainEscapeScene, Train, Accelerator, EndCam;
    Place SubwaykrollaStandPoint, SubwaygranpaStandPoint, SubwayvexandriaStandPoint;
    Object BalloonEscapeScene;
    Place krollaStandPointBalloon, granpaStandPointBalloon, vexandriaStandPointBalloon;
    // Scene options for trying an ending out: set, the gate or the train escape starts at once,
    // once per scene (`testOK`, `testtrainOK` say it ran). `textOn` shows a "not yet" text for a while.
    bool testGateEscapeEscape = false, testOK = false, testTrainEscapeEscape = false, testtrainOK = false;
    bool textOn = false;
    Object doorIsLockedText, YouCantLeaveYetText;

    void awake() override;
    void update() override;

    // Each starts its escape, unless one has already started.
    void CheckGateEscape();
    void CheckTrainEscape();
    void CheckBalloonEscape();
    // The third electric lever is on / the train key has gone into its place.
    void ElectricTrainON();
    void TrainKeyOK();
    void playADS();
    void textTimer();

    platform::Sequence playerEscapeGate();
    platform::Sequence playerEscapeTrain();
    platform::Sequence playerEscapeBalloon();
    platform::Sequence setElectricON();
    platform::Sequence trainKeyON();

private:
    struct Route {
        const Object& set;
        const Object& music;
        const Place& krolla;
        const Place& granpa;
        const Place& vexandria;
    };
    Route gate() const;
    Route train() const;
    Route balloon() const;

    void placeItemsByDifficulty();
    void fadeGhost(float dt);
    void tryOutOptions(float dt);
    void leaveTheGame(const Route& route);
    void showActors(const Route& route);
    platform::Sequence closing();
};

}  // namespace fivedays
