#pragma once
#include <array>
#include <functional>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/image.hpp"
#include "player/camerafollowexample.hpp"

namespace fivedays {

// The moment something gets the player. Enemies and hazards only raise a catch flag here; every
// frame the component takes up a newly raised flag (one catch at a time), freezes the player, lets
// the held item fall, turns his view to the catcher, waits out the attack and ends the day. It
// also runs the ghost girl's stare: looking at her fills a timer that ends in her catch.
class playerCaught : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;

    // The catches in the order they are taken up.
    enum class Kind { Krolla, Grandpa, Monster, Fall, Vexandria, Shot };
    static constexpr int kKinds = 6;
    static constexpr float kStareFull = 5;       // the stare timer's catch level
    static constexpr float kZoomedFov = 30;      // degrees; the old woman's catch zooms down to it
    static constexpr float kZoomRate = 100;      // degrees per second
    static constexpr float kAttackWait = 2.8f;   // the common wait before the day ends
    static constexpr float kBlowWait = 0.8f;     // an old enemy's blow lands after this
    static constexpr float kMonsterBite = 1.3f;  // the monster's bite lands after this
    static constexpr float kFallWait = 2.2f;

    // ---- catch flags (raised by the catchers, cleared at the end of a catch) -----------------
    bool krollaTakePlayer = false, granpaTakePlayer = false, monsterTakePlayer = false, vexandriaTakePlayer = false,
         playerIsShot = false, playerFallDead = false;

    // ---- run-time state ------------------------------------------------------------------------
    bool playerLostLife = false;  // a catch has been taken up; no other is taken up until it ends
    bool startFOV = false;        // zoom request (the old woman's catch)
    bool stopFOV = false;         // the zoom has been done; never cleared, so it runs once a game
    bool soundPlaying = false;    // the nightmare catch sound has played for this catch
    float VexandriaSeeTimer = 0;
    float faceVexandriaDiffTime = 1;  // the stare timer's rate, by difficulty
    bool teddyInVagga = false;        // the teddy lies in the crib: the stare does nothing

    // ---- scene ---------------------------------------------------------------------------------
    float speed = 3;               // eye turn toward an old enemy or the monster, radians per second
    float speedTurnVexandria = 2;  // eye and neck turn toward the ghost girl, radians per second
    Object krolla, granpa;         // carry their AIs
    Place krollaEye, granpaEye, monsterEye, vexandriaEye, playerEye, PlayerNeck;
    Object vexandria;              // EnemyAIVexandria
    Object player;                 // FPSControllerNEW
    Object footstepScriptHolder;   // Footsteps and the head-bob clip player
    Object dooropener, seeHolder;  // OpenDoorsSystem, PickUpSystem
    Object soundHolder;            // soundEffects
    Object gameController;         // EndDay, InventorySystem, disableText, the restarts, BalloonFillController
    Object joystick, swipe, duckaKnapp, optionButton, pickUpButton, OpenDoorButton, ShootButton, mittenring,
        allBedButtons, bedButton1, bedButton2, bedButton3, lockpickButton, beartrapButton;
    Object playerSeeVexandriaAnim;  // "LookAtVexandria"
    platform::Handle<platform::ui::Image> bloodScreenVexandria;
    platform::AssetRef<platform::audio::AudioClip> splashAttackSound;

    // ---- found when created --------------------------------------------------------------------
    Object playerStop;  // "Main Camera"
    platform::Handle<CameraFollowExample> playerStopscript;

    void start() override;
    void update() override;

    // Called by the ghost girl at each of her steps while she sees the player within range.
    void faceVexandria();
    // Starts the end of the day on the game controller's EndDay.
    void ToEndDay();

    platform::Sequence faceKrolla();
    platform::Sequence faceGranpa();
    platform::Sequence faceMonster();
    platform::Sequence fallingDead();
    platform::Sequence vexandriaKill();
    platform::Sequence playerGetShot();

    bool& flag(Kind kind);

private:
    void takeUpCatch();
    void zoom();
    void faceCatchers();
    void turnEyeToward(const Place& target);
    void setHeadBob(bool on);
    // Stops him, hides the controls, closes the look rays, drops the held item, closes the texts.
    // `extra` runs between the speeds and the hiding of the controls.
    void freeze(const std::function<void()>& extra, bool hideBeartrapButton = false);
    void ghostGirlSeesTheDeath();
    void markDeath();
    void restartsKnowThePlayerDied();
    void nightmareCatchSound();
    platform::Sequence oldEnemyCatch(const Place& eye, bool blow);
    // Clears the catch and ends the day; `touchHeadBob` switches the head bob back on first.
    void finish(bool touchHeadBob = true);
};

}  // namespace fivedays
