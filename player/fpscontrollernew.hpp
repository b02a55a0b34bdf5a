#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/types.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"
#include "player/newjoystickscript.hpp"

namespace fivedays {

// The player's first-person controller and the hub of player state that the rest of the game
// reads and writes. Every physics step it turns the movement stick into motion on the character
// mover: walking at the speed of the stick's band, gravity, the time in the air and the landing it
// ends in (soft, hard with a 3.51 s recovery, or deadly), the kind of ground underfoot and whether
// the roof is too low to stand up. Turning and looking belong to the look control.
class FPSControllerNEW : public platform::Behaviour {
public:
    static constexpr float kStandForward = 6, kStandBackward = 4, kStandSidestep = 6;
    static constexpr float kRecoverySeconds = 3.51f;
    static constexpr float kGroundRayLength = 5;
    static constexpr float kFallSoundAfter = 0.2f;

    // ---- scene ---------------------------------------------------------------------------------
    // Layers the roof ray ignores; inverted once when created into the layers it sees.
    int layerMask = 0;
    float m_GravityMultiplier = 2;  // gravity scale while airborne
    platform::Handle<NewJoystickScript> joystick;
    platform::Handle<platform::Transform> cameraPivot;
    platform::Handle<platform::GameObject> gameController;
    float forwardSpeed = kStandForward;  // 2.5 crouched, 0 frozen (written by other parts)
    float backwardSpeed = kStandBackward;
    float sidestepSpeed = kStandSidestep;
    float gravity = 20;                                           // gravity scale during a forced fall
    float inAirMultiplier = 0.5f;                                 // share of the stick's direction kept in the air
    platform::Handle<platform::GameObject> playerRagdoll;         // template of the limp body
    platform::Handle<platform::GameObject> footstepScriptHolder;  // Footsteps, "walk", "playerIdleNY"
    platform::Handle<platform::GameObject> headBobAnimHolder;     // the three head-bob clips
    platform::Handle<platform::GameObject> mainCam;
    float fallHurtBad = 0.55f;  // seconds in the air above which a landing is hard
    float hitRoofDistance = 3;  // roof height over the origin below which a crouched player stays down
    platform::Handle<platform::GameObject> soundHolder;      // soundEffects
    platform::Handle<platform::GameObject> FallsoundHolder;  // playerFallingSound
    platform::Handle<platform::GameObject> huntMusicHolder;  // fadeUpDownKrollaHunt, normal look
    platform::Handle<platform::GameObject> huntMusicHolderNightmare;
    platform::Handle<platform::GameObject> Player;       // playerCaught
    platform::Handle<platform::GameObject> checkGround;  // origin of the ground ray
    platform::Handle<platform::GameObject> joystickParent;
    platform::Handle<platform::GameObject> crouchButton;
    platform::Handle<platform::GameObject> lookMovement;
    platform::Handle<platform::GameObject> crouchButtonScript;  // playerCrawl
    platform::Handle<platform::GameObject> playerLandAnim;      // "playerLandBad"
    platform::Handle<platform::GameObject> monster;             // MoatMonsterControls
    platform::Handle<platform::GameObject> krolla;              // EnemyAIKrolla
    platform::Handle<platform::GameObject> granpa;              // EnemyAIGrandpa
    platform::AssetRef<platform::audio::AudioClip> fallGrus;    // deadly thud on gravel
    platform::AssetRef<platform::audio::AudioClip> fallGolv;    // deadly thud on a floor
    platform::Handle<platform::GameObject> landHardSound;       // switched on by a hard landing
    platform::Handle<platform::GameObject> landHardSoundGrus;
    float fallDead = 0.95f;  // seconds in the air above which a landing kills

    // ---- run-time state --------------------------------------------------------------------------
    platform::Handle<platform::Transform> thisTransform;
    platform::Handle<platform::physics::CharacterController> character;
    platform::Vec3 velocity{0};  // only y grows (gravity); cleared on landing
    bool ragdollIsHere = false;
    bool playerHurt = false;
    bool playerCaught = false;   // frozen: an enemy has the player, or he is dead
    bool playerRestart = false;  // the controls have been hidden for this catch
    bool playerCrouch = false;
    bool PlayerIsGrounded = false;
    bool PlayerIsFalling = false;
    bool fallTimerStarted = false;
    bool playerLandHard = false;  // recovering from a hard landing
    bool NotStand = false;        // crouched under a roof too low to stand up
    bool walkingWater = false;
    bool haveSplashed = false;
    bool landSoundPlayed = false;
    float timeInAir = 0;
    bool tempGravity = false;  // forced fall while an enemy takes the player
    bool playerMoving = false;
    bool onElevator = false;
    bool resetSwipeToZero = false;
    bool playerInBalloon = false;

    void awake() override;
    void fixedUpdate() override;

    // Clears the time in the air, the velocity and the stick.
    void resetPlayerMovement();
    void PlayerLandBad();
    void PlayerGetsCaught();
    // Holds the player in place for one step.
    void vexandriaAttack();
    void stopWalkSound();
    void OnEndGame();
    platform::Sequence playerFalling();
    platform::Sequence afterPlayerFallHurt();

private:
    platform::Vec3 stickDirection() const;
    void keepUpright();
    void forcedFall(const platform::Vec3& direction, const platform::Vec3& g, float dt);
    platform::Vec3 walkFromStick(platform::Vec3 direction);
    void setHeadBobSpeed(float speed);
    void land();
    void hardLanding();
    void softLanding();
    void readGround();
    void checkRoof();
    void setSpeeds(float forward, float backward, float sidestep);
    void makeRagdoll();
};

}  // namespace fivedays
