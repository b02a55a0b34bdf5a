#pragma once
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/ui/image.hpp"

namespace fivedays {

// Closes a day after a catch: fades to black, quiets the actors, puts the player, both old
// enemies, the moat monster, the ghost girl, the music, the fire and the noise markers back into
// their start-of-day state, and then opens the next day, or, when day 5 has just ended, starts the
// game over. It also owns the blood overlay and its music that the ghost girl's stare switches on.
class EndDay : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;
    using Image = platform::Handle<platform::ui::Image>;

    static constexpr int kLastDay = 5;
    static constexpr float kQuietAfter = 1.5f, kResetAfter = 2, kGameOverAfter = 1.1f;
    static constexpr float kOverlayMusicVolume = 0.7f;
    static constexpr float kOverlayMusicRise = 0.4f, kOverlayMusicFall = 0.1f;  // per second
    static constexpr float kEnemyStartTimer = 20;
    static constexpr float kFieldOfView = 60;

    // ---- run-time state ------------------------------------------------------------------------
    bool enDayStart = false;      // an end of day is running; a second start is ignored
    bool FadingBlood = false;     // the ghost girl stares: the overlay and its music come up
    bool fadeUpMusic = false;     // the overlay music is at full volume
    std::vector<Object> NPoints;  // the noise markers the last end of day destroyed

    // ---- scene ---------------------------------------------------------------------------------
    bool noKrolla_Granpa = false;  // leave both old enemies where they stand when created
    Image bloodScreenTexture, blackScreenTexture;
    Object gameController;   // the restarts, MathissControls, resetDay, playerDead
    Object daysCountHolder;  // StartNewDay
    Object krolla, granpa, monster, vexandria;
    Object krollaEye, granpaEye;  // EnemyEye, EnemyEyeGranpa: a dark corner's shorter reach ends with the day
    Object boneControllerKrolla, boneControllerGranpa;  // each head's look-at
    Place krollaStartPos1, granpaStartPos1, monsterStartPos1, PlayerSpawnPosition_1;
    Object Player, playerCam, playerHead;
    Object ScreenSwipe, swipe, shootButtonHolder, bedButton1, bedButton2, bedButton3;
    Object PickUpHolder, DoorHolder, playerHukarSigButton;
    Object fadeMusicHolder, fadeMusicHolderNightmare;
    Object backgroundSound, backgroundSoundOutside;
    Object granpaWeapon;
    Object FireplaceHolder, Fire, Crow;

    void awake() override;
    void update() override;

    platform::Sequence endDay();
    platform::Sequence GameOver();

private:
    platform::Vec3 playerScale_{1};  // the scale the player object has in the scene

    void quietTheActors();
    void resetEverything();
    void resetPlayer();
    void placeEnemiesAtStart();
    void resetKrolla();
    void resetGrandpa();
    void resetMonster();
    void resetFire();
    void destroyNoiseMarkers();
    void nextDay();
    void clearHuntMusic();
    void stareOverlay(float dt);
};

}  // namespace fivedays
