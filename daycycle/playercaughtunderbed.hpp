#pragma once
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/ui/image.hpp"

namespace fivedays {

// Ends the day when an old enemy finds the player under a bed. There is no caught cut-scene: the
// view stays under the bed while the screen goes black, and this sequence does its own, narrower
// reset (it leaves the moat monster, the ghost girl's start, the heads' look-at, the player's
// capsule and scale and the noise markers alone, clears the enemies' waypoint stop and keeps the
// held item) before it opens the next day, or the game over after day 5.
class playerCaughtUnderBed : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;
    using Image = platform::Handle<platform::ui::Image>;

    static constexpr int kLastDay = 5;
    static constexpr float kBeforeFade = 1.7f, kFade = 0.2f, kQuietAfter = 2, kOutAfter = 3, kResetAfter = 0.1f;
    static constexpr float kGameOverAfter = 1.1f;
    static constexpr float kEnemyStartTimer = 20;
    static constexpr float kFieldOfView = 60;
    static constexpr int kBeds = 3;

    // ---- scene ---------------------------------------------------------------------------------
    Object gameController;  // InventorySystem, the restarts, resetDay, playerDead, FireplaceTimer
    Image blackScreenTexture;
    Object daysCountHolder;  // StartNewDay
    Object Krolla, Granpa, vexandria, Player;
    Place PlayerStartPos, KrollaStartPos, GranpaStartPos, PlayerSpawnPosition_1;
    Object playerCam, playerHead;  // the camera; the head with Footsteps
    Object joystick, crouchButton, optionButton, mittPrick, allBedButtons;
    Object dropButtonHolder, shootButtonHolder, dropButton;
    Object playerHukarSigButton;  // playerCrawl
    Object bedCam1Holder, bedCam2Holder, bedCam3Holder;
    Object bedCam1, bedCam2, bedCam3;           // the under-bed cameras (bedEyes, bedEyes2, bedEyes3)
    Object bedButton1, bedButton2, bedButton3;  // the leave-bed buttons
    Object DoorHolder, PickUpHolder;
    Object teddyMusicHolder, soundHolder2;  // fadeUpDownTeddyMusic; a backgroundSound
    Object fadeMusicHolder, fadeMusicHolderNightmare;
    Object backgroundSound, backgroundSoundOutside;
    Object granpaWeapon, FireplaceHolder, Fire, Crow;

    // ---- run-time state ------------------------------------------------------------------------
    std::vector<Object> beartraps;  // the set traps the last catch destroyed

    // Started once by the enemy that finds the player; nothing guards a second start.
    platform::Sequence EndDayUnderBed();
    platform::Sequence GameOver();
    // Destroys every set bear trap ("BearTrapActivated").
    void beartrapDestroy();

private:
    // The bed views and buttons go back to their waiting state; the player is left on or off.
    void leaveTheBed(bool playerActive);
    void quiet();
    void freeThePlayer();
    void resetAll();
    void resetKrolla();
    void resetGrandpa();
    void placePlayer(const Place& place);
    void nextDay();
};

}  // namespace fivedays
