#pragma once
#include "platform/render/material.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "player/camerafollowexample.hpp"

namespace fivedays {

// Opens the game scene and every day: prepares the house, plays or skips the intro, counts the
// day, places the game's object layout once, disarms the enemies the game mode leaves out, gives
// the advert its turn before days 3 and 5, shows the day picture, lets the player rise from bed
// and hands the controls back with both old enemies started from random places.
class StartNewDay : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Image = platform::Handle<platform::ui::Image>;
    // A day picture may be an image or a text; both fade by their colour's alpha.
    using Picture = platform::Handle<platform::ui::Graphic>;

    Image blackScreenStartTexture, blackScreenTexture;  // full-screen black images
    Picture day1, day2, day3, day4, day5;               // day-number pictures
    Object day1Text, day2Text, day3Text, day4Text, day5Text;
    Object joystick, joystickScript, swipeControl, crouchButton, crouchButtonParent, optionButton, mittPrick,
        pickUpButton, openDoorButton, lockpickButton, beartrapButton, allBedButtons;
    Object soundHolder, soundHolder2, backgroundSoundOutside, backgroundSoundInside;
    Object musicHolder, musicHolderNightmare, fadeMusicHolder, fadeMusicHolderNightmare;
    Object IntroScene, startIntroScene, SkipIntroButton;

    using Place = platform::Handle<platform::Transform>;

    Object Player, PlayerCam, mainCam;
    Place PlayerSpawnPosition_1;
    Object savedValue;
    Object playerStop;                                       // found at each day opening: "Main Camera"
    platform::Handle<CameraFollowExample> playerStopscript;  // its look control
    Object krolla, krollaSkin, krollaBone, granpa, granpaSkin, granpaBone;
    Place krollaStartPos1, krollaStartPos2, krollaStartPos3;
    Place granpaStartPos1, granpaStartPos2, granpaStartPos3, granpaStartPos4;
    Object Vexandria, ticketRobot, Crow;
    Object Grind, GrindLock, Brygga, pianoLucka;
    Object bloodOnGround, bloodDay4;
    platform::AssetRef<platform::render::Material> skyMaterial, skyMaterial_Nightmare;
    Object nightmareObjects, Leaf;
    Object gameController;
    Object AllStoneSpawnAreas;

    // The six object layouts and the key items whose place depends on the layout.
    Object objectsPlace1, objectsPlace2, objectsPlace3, objectsPlace4, objectsPlace5, objectsPlace6;
    Object op1_1, op1_2, op1_3, op2_1, op2_2, op2_3, op3_1, op3_2, op3_3, op3_4, op3_5, op4_1, op4_2, op4_3, op5_1,
        op5_2, op6_1, op6_2;
    Object padlockKey_Vexandria, safeKey_Vexandria, padlockKey_Coconut, safeKey_Coconut, Coin_Coconut;

    static constexpr float kIntroLength = 64;
    static constexpr float kRiseTime = 3.12f;
    static constexpr float kEnemyStartTimer = 20;
    // The day pictures' fade speed when the scene gives none above 0: a 4 s fade.
    static constexpr float kSlowestFade = 0.25f;

    float DayCounter = 0;     // the scene gives 0; the first day opening makes it 1
    float fadeTextSpeed = 1;  // day-picture fade per second; 1 from the first fade-out on
    bool objectsPlaceIsChosen = false;
    float RandomObjectsStart = 0;  // last drawn layout (only when the stored one was unusable)
    float RandomStartkrolla = 0;
    float RandomStartgranpa = 0;
    bool abortIntroScene = false;  // request to skip the intro
    bool IntroSceneStop = false;   // the intro is being skipped; never cleared

    void start() override;
    void update() override;

    // The skip button's handler.
    void skipIntro();
    platform::Sequence skippingIntroScene();
    platform::Sequence newDay();
    platform::Sequence newDayAfterADS();
    // Fades of the pictures day1 ... day5 from one alpha to another; `duration` is not used (the
    // speed is `fadeTextSpeed`).
    platform::Sequence FadeText1(float startLevel, float endLevel, float duration);
    platform::Sequence FadeText2(float startLevel, float endLevel, float duration);
    platform::Sequence FadeText3(float startLevel, float endLevel, float duration);
    platform::Sequence FadeText4(float startLevel, float endLevel, float duration);
    platform::Sequence FadeText5(float startLevel, float endLevel, float duration);

private:
    platform::Sequence gameStart();
    platform::Sequence fadePicture(Picture picture, float startLevel, float endLevel);
    platform::Sequence fadeDayPicture(int day, float startLevel, float endLevel);
    Object* dayText(int day);
    float fadeSpeed();
    bool isAdvertDay() const;  // days 3 and 5 give the advert its turn
    int currentDay() const;
    void placePlayer();
    void placeObjectLayout();
    void disarmLeftOutEnemies();
    void setControlsActive(bool active);
    void showMusic();
    void startEnemies();
};

}  // namespace fivedays
