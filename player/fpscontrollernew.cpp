/*
 * Moves the player in each physics step and handles what follows from it: walking, falling,
 * landing, the ground underfoot and the roof overhead. The stick gives a direction,
 * walkFromStick() scales it to a speed, and the mover applies it together with gravity. Contact
 * made by that move leads to land(), which chooses the outcome from timeInAir. While the player
 * moves, rays then read the ground and the roof. The flags playerCaught and playerLandHard gate
 * most of this, and a hard landing hands control back through a timed sequence.
 */
#include "player/fpscontrollernew.hpp"

#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "menu/soundeffects.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "player/footsteps.hpp"
#include "player/ground_surfaces.hpp"
#include "player/movement_rules.hpp"
#include "player/playercrawl.hpp"
#include "player/playerfallingsound.hpp"
#include "settings/keys.hpp"

namespace fivedays {

using platform::Vec3;
namespace anim = platform::anim;
namespace physics = platform::physics;

namespace {

constexpr const char* kIdle = "playerIdleNY";
constexpr const char* kHeadBobs[] = {"HeadbobNY", "Headbob2NY", "Headbob3NY"};
constexpr float kLongestRoofRay = 1000;

// The component of type T on `holder`, or null when the holder or the component is missing: the
// player's companions in other parts of the game are optional here, so the player walks in any
// scene that has a mover, a stick and a camera rig.
template <class T>
T* on(const platform::Handle<platform::GameObject>& holder) {
    return holder ? holder->getComponent<T>() : nullptr;
}

void setShown(const platform::Handle<platform::GameObject>& obj, bool shown) {
    if (obj) obj->setActive(shown);
}

// Lets checkRoof() tell a water surface overhead from a real ceiling; a null hit counts as not
// water.
bool isWater(const platform::GameObject* hit) {
    return hit && (hit->name() == "VallgravWater" || hit->name() == "WaterTrigger");
}

}  // namespace

void FPSControllerNEW::awake() {
    // The scene's mask names the layers to leave out. Inverted here, it becomes the set of layers
    // that the roof ray may hit, so this must run exactly once.
    layerMask = ~layerMask;
    timeInAir = 0;
    thisTransform = &transform();
    character = &require<physics::CharacterController>();
    if (auto* spawn = find("PlayerSpawn")) transform().setPosition(spawn->transform().position());
}

// ---- the physics step ----------------------------------------------------------------------------

void FPSControllerNEW::fixedUpdate() {
    const float dt = time().deltaTime();
    const Vec3 g = world().system<physics::PhysicsWorld>().gravity();
    Vec3 direction = stickDirection();
    if (playerInBalloon) return;
    // playerRestart marks that the controls were already hidden for the current catch. Clearing it
    // once playerCaught is false readies it for the next one.
    if (playerRestart && !playerCaught) playerRestart = false;
    keepUpright();
    // This comes before the caught check, so a caught player still falls while tempGravity is set.
    if (tempGravity) forcedFall(direction, g, dt);
    if (playerCaught) {
        // Hides the controls once per catch rather than in every step.
        if (!playerRestart) {
            playerRestart = true;
            setShown(joystickParent, false);
            setShown(crouchButton, false);
        }
        return;
    }
    if (!playerLandHard) direction = walkFromStick(direction);

    auto* footsteps = on<Footsteps>(footstepScriptHolder);
    if (!character->isGrounded()) {
        // The fall speed builds up step by step: with g.y at -10, a multiplier of 1 and dt of
        // 0.02, each airborne step adds -0.2 to velocity.y.
        velocity.y += g.y * m_GravityMultiplier * dt;
        PlayerIsGrounded = false;
        if (footsteps) {
            footsteps->stopwalk();
            footsteps->isWalking = false;
        }
        direction *= inAirMultiplier;
    } else if (!PlayerIsGrounded) {
        // Ground found before this step's move only restarts the air time. land() belongs to
        // contact made by the move below.
        timeInAir = 0;
        PlayerIsGrounded = true;
    }

    // Gravity is added on top of the accumulated velocity in every step.
    character->move((direction + velocity + g) * dt);

    // Grounding is asked again because the move may have just left or reached the ground. Time on
    // an elevator does not count as air time, so riding one down cannot add up to a hard landing.
    if (!character->isGrounded()) {
        PlayerIsGrounded = false;
        if (!onElevator) timeInAir += dt;
        if (timeInAir > kFallSoundAfter && !playerCaught) {
            // The holder is switched off at every landing; a later fall switches it on again so
            // that the wind sounds on every fall, not only the first.
            if (FallsoundHolder && !FallsoundHolder->activeSelf()) FallsoundHolder->setActive(true);
            if (auto* wind = on<playerFallingSound>(FallsoundHolder)) wind->playerFalling();
        }
    } else if (!PlayerIsGrounded) {
        land();
    }
    if (character->isGrounded() && playerMoving) timeInAir = 0;
    // A standing player casts no rays, so the surface flags, onElevator and NotStand keep their
    // last values until he walks again.
    if (!playerMoving) return;
    readGround();
    checkRoof();
}

// Turns the stick into a flat unit vector in the world, relative to where the player faces. An
// unturned player with the stick at (0.3, 0.4) gets (0.6, 0, 0.8). The stick's strength is lost
// here and comes back as band.push in walkFromStick(). The length test keeps a centred stick from
// being normalised.
Vec3 FPSControllerNEW::stickDirection() const {
    const platform::Vec2 stick = joystick ? joystick->inputDir : platform::Vec2(0);
    Vec3 direction = thisTransform->transformDirection({stick.x, 0, stick.y});
    direction.y = 0;
    return glm::length(direction) < 1e-5f ? Vec3(0) : glm::normalize(direction);
}

// Removes pitch and roll but keeps the heading, and writes the rotation only when there is
// something to remove.
void FPSControllerNEW::keepUpright() {
    const Vec3 angles = transform().eulerAngles();
    if (angles.x != 0 || angles.z != 0) transform().setEulerAngles({0, angles.y, 0});
}

// An extra move made ahead of the ordinary one. It shares velocity with the ordinary fall but
// scales gravity by the field `gravity` instead of m_GravityMultiplier.
void FPSControllerNEW::forcedFall(const Vec3& direction, const Vec3& g, float dt) {
    velocity.y += g.y * gravity * dt;
    PlayerIsGrounded = false;
    character->move((direction * inAirMultiplier + velocity + g) * dt);
}

// Chooses the speed and the bob from the stick's band, and returns zero for a stick at rest. With
// a push of 0.5 and a forwardSpeed of 4, a unit direction comes back with length 2.
Vec3 FPSControllerNEW::walkFromStick(Vec3 direction) {
    const platform::Vec2 stick = joystick ? joystick->inputDir : platform::Vec2(0);
    const movement::StickBand band = movement::bandFor(stick);
    auto* footsteps = on<Footsteps>(footstepScriptHolder);
    if (band.walk == movement::Walk::Stand) {
        // Runs only in the step in which the walk ends, so the idle clip is not restarted while
        // the player stands.
        if (playerMoving) {
            playerMoving = false;
            if (footsteps) {
                footsteps->stopwalk();
                footsteps->isWalking = false;
            }
            if (auto* clips = on<anim::Animation>(footstepScriptHolder)) clips->play(kIdle);
        }
        if (onElevator) {
            // A tiny push keeps the mover in contact with the moving platform.
            character->simpleMove(transform().forward() * 0.001f);
            timeInAir = 0;
        }
        return Vec3(0);
    }
    playerMoving = true;
    if (footsteps) {
        footsteps->walk();
        footsteps->isWalking = true;
    }
    const float speed = band.walk == movement::Walk::Forward    ? forwardSpeed
                        : band.walk == movement::Walk::Backward ? backwardSpeed
                                                                : sidestepSpeed;
    setHeadBobSpeed(playerCrouch ? band.headBobCrouched : band.headBobStanding);
    return direction * (band.push * speed);
}

// Sets the speed on all three bobs, because which one plays depends on the hurt flags and the
// limping option. This holder may lack some of them.
void FPSControllerNEW::setHeadBobSpeed(float speed) {
    auto* clips = on<anim::Animation>(headBobAnimHolder);
    if (!clips) return;
    for (const char* bob : kHeadBobs)
        if (auto* state = clips->state(bob)) state->speed = speed;
}

// ---- landings --------------------------------------------------------------------------------------

void FPSControllerNEW::land() {
    setShown(FallsoundHolder, false);
    PlayerIsGrounded = true;
    PlayerIsFalling = false;
    velocity = Vec3(0);
    // Looked up once up front, so that the wind can be told the fall is over after the landing has
    // been dealt with.
    auto* wind = on<playerFallingSound>(FallsoundHolder);
    // The choice needs the full air time, so timeInAir may be cleared only after it.
    switch (movement::landingFor(timeInAir, fallHurtBad, fallDead)) {
        case movement::Landing::Hard:
            hardLanding();
            break;
        case movement::Landing::Deadly:
            PlayerLandBad();
            break;
        case movement::Landing::Soft:
            softLanding();
            break;
        case movement::Landing::Silent:
            break;
    }
    timeInAir = 0;
    if (wind) wind->playerFallingNot();
}

// Takes control from the player: speeds go to zero, the mover is disabled and the controls are
// hidden. afterPlayerFallHurt() undoes this, so anything newly switched off here needs its
// counterpart there.
void FPSControllerNEW::hardLanding() {
    timeInAir = 0;
    fallTimerStarted = false;
    setSpeeds(0, 0, 0);
    character->setEnabled(false);
    if (auto* crawl = on<playerCrawl>(crouchButtonScript)) crawl->standUp();
    setShown(crouchButton, false);
    setShown(joystickParent, false);
    setShown(lookMovement, false);
    if (auto* clips = on<anim::Animation>(playerLandAnim)) clips->crossFade("playerLandBad");
    playerLandHard = true;
    auto* footsteps = on<Footsteps>(footstepScriptHolder);
    // The ground ray has not run since the fall began, so walkGrus still tells of the last ground
    // walked on. Without footsteps the plain sound is used.
    setShown(footsteps && footsteps->walkGrus ? landHardSoundGrus : landHardSound, true);
    landSoundPlayed = false;
    resetSwipeToZero = true;
    resetPlayerMovement();
    startSequence(afterPlayerFallHurt());
}

// Ends a crouch, which is why the standing speeds are set afterwards whatever speeds were in force
// before.
void FPSControllerNEW::softLanding() {
    if (playerCrouch)
        if (auto* crawl = on<playerCrawl>(crouchButtonScript)) crawl->standUp();
    if (auto* clips = on<anim::Animation>(footstepScriptHolder)) {
        clips->stop("walk");
        clips->crossFade(kIdle);
    }
    setSpeeds(kStandForward, kStandBackward, kStandSidestep);
    landSoundPlayed = false;
    if (auto* sounds = on<soundEffects>(soundHolder)) sounds->playerLandJumpSound();
}

// A deadly landing counts as being caught. The ragdoll and the impact sound come once, while the
// music flags, the camera and the death flag are set on every call.
void FPSControllerNEW::PlayerLandBad() {
    playerCaught = true;
    if (!ragdollIsHere) {
        makeRagdoll();
        auto* footsteps = on<Footsteps>(footstepScriptHolder);
        auto* source = getComponent<platform::audio::AudioSource>();
        if (footsteps && source) {
            if (footsteps->walkGrus)
                source->playOneShot(fallGrus);
            else if (footsteps->walkConcrete)
                source->playOneShot(fallGolv);
        }
    }
    const bool nightmare = settings().getInt(keys::NightMareOnOff) == 1;
    // The nightmare look has its own music holder; only the one in use is told that both hunts are
    // over.
    if (auto* music = on<fadeUpDownKrollaHunt>(nightmare ? huntMusicHolderNightmare : huntMusicHolder)) {
        music->krollaHunting = false;
        music->grandpaHunting = false;
    }
    setShown(mainCam, false);
    // The qualified name is needed because the member playerCaught hides the component type of the
    // same name.
    if (auto* caught = on<fivedays::playerCaught>(Player)) caught->playerFallDead = true;
}

// Gives control back after the recovery time. A player caught during the wait gets nothing back,
// so the mover stays disabled and the controls stay hidden.
platform::Sequence FPSControllerNEW::afterPlayerFallHurt() {
    co_await platform::wait(kRecoverySeconds);
    if (playerCaught) co_return;
    // Fall speed and stick are cleared before the mover is enabled, so it does not start off with
    // leftover motion.
    resetPlayerMovement();
    playerLandHard = false;
    resetSwipeToZero = false;
    character->setEnabled(true);
    setSpeeds(kStandForward, kStandBackward, kStandSidestep);
    setShown(landHardSound, false);
    setShown(landHardSoundGrus, false);
    setShown(crouchButton, true);
    setShown(joystickParent, true);
    setShown(lookMovement, true);
}

// ---- ground and roof -------------------------------------------------------------------------------

void FPSControllerNEW::readGround() {
    // Without a checkGround object, or when the ray meets nothing, the surface flags and hunts
    // keep their last state.
    if (!checkGround) return;
    auto hit = physics::raycast(world(), checkGround->transform().position(), {0, -1, 0}, kGroundRayLength);
    if (!hit || !hit->gameObject) return;
    const std::string& tag = hit->gameObject->tag();
    // The footstep sound of the ground; wading keeps the water's.
    const std::optional<StepSurface> surface = stepSurface(tag);
    if (auto* footsteps = on<Footsteps>(footstepScriptHolder);
        footsteps && surface && (*surface == StepSurface::Water || !walkingWater)) {
        // At most one flag is true after this, matching the order of tests in
        // Footsteps::surfaceClips().
        footsteps->walkGrus = *surface == StepSurface::Gravel;
        footsteps->walkWater = *surface == StepSurface::Water;
        footsteps->walkConcrete = *surface == StepSurface::Floor;
    }
    // What some grounds mean beyond their sound: dry ground ends the moat's hunt and a splash.
    if (tag == "grus" && !walkingWater) {
        haveSplashed = false;
        if (auto* m = on<MoatMonsterControls>(monster)) m->huntPlayer = false;
        if (auto* k = on<EnemyAIKrolla>(krolla)) k->monsterGetPlayer = false;
        if (auto* g = on<EnemyAIGrandpa>(granpa)) g->monsterGetPlayer = false;
        onElevator = false;
    } else if ((tag == "floor" || tag == "tak") && !walkingWater) {
        // Both tags re-arm the splash, but only "floor" ends the elevator state; "tak" leaves it
        // as it was.
        haveSplashed = false;
        if (tag == "floor") onElevator = false;
    } else if (tag == "vallgrav") {
        if (auto* m = on<MoatMonsterControls>(monster)) m->huntPlayer = true;
        if (auto* k = on<EnemyAIKrolla>(krolla)) k->monsterGetPlayer = true;
        if (auto* g = on<EnemyAIGrandpa>(granpa)) g->monsterGetPlayer = true;
        // One splash per visit to the moat: the flag holds until dry ground clears it.
        if (!haveSplashed) {
            haveSplashed = true;
            if (auto* sounds = on<soundEffects>(soundHolder)) sounds->landInWater();
        }
    } else if (tag == "mathiss") {
        onElevator = true;
    }
}

void FPSControllerNEW::checkRoof() {
    // Decides whether a crouched player may stand up. With a hitRoofDistance of 2, a ceiling at
    // 1.5 hides the crouch button and sets NotStand; at 3 it shows the button and clears NotStand.
    // A standing player gets the button in either case, and water overhead never blocks. A ray
    // that meets nothing changes nothing.
    auto hit = physics::raycast(world(), transform().position(), transform().up(), kLongestRoofRay,
                                static_cast<physics::LayerMask>(layerMask));
    if (!hit) return;
    const bool water = isWater(hit->gameObject.get());
    if (hit->distance < hitRoofDistance && playerCrouch && !water) {
        setShown(crouchButton, false);
        NotStand = true;
        return;
    }
    if (hit->distance > hitRoofDistance) {
        if (playerLandHard) return;
        if (!playerCrouch && !water) {
            setShown(crouchButton, true);
            return;
        }
    }
    // hardLanding() has hidden the crouch button, and it must stay hidden until the recovery ends.
    if (playerLandHard) return;
    setShown(crouchButton, true);
    NotStand = false;
}

// ---- operations other parts call -------------------------------------------------------------------

void FPSControllerNEW::resetPlayerMovement() {
    timeInAir = 0;
    fallTimerStarted = false;
    velocity = Vec3(0);
    // Centres the stick, so a direction held before the reset does not carry on.
    if (joystick) joystick->resetJoystick();
}

// Differs from PlayerLandBad() in that it silences the fall, plays no impact sound and does not
// set playerFallDead.
void FPSControllerNEW::PlayerGetsCaught() {
    setShown(FallsoundHolder, false);
    playerCaught = true;
    if (!ragdollIsHere) makeRagdoll();
    setShown(mainCam, false);
    // fixedUpdate() returns early in the balloon, before its caught branch. Clearing this lets the
    // next step hide the controls.
    playerInBalloon = false;
}

// Asks the mover for zero speed in this one call. It sets no flag, so the next physics step
// follows the stick again.
void FPSControllerNEW::vexandriaAttack() {
    character->simpleMove(Vec3(0));
}

// Changes only the animation: "walk" stops and the idle pose fades in. No audio source is touched.
void FPSControllerNEW::stopWalkSound() {
    if (auto* clips = on<anim::Animation>(footstepScriptHolder)) {
        clips->stop("walk");
        clips->crossFade(kIdle);
    }
}

void FPSControllerNEW::OnEndGame() {
    setEnabled(false);
}

platform::Sequence FPSControllerNEW::playerFalling() {
    if (PlayerIsFalling) co_return;
    PlayerIsFalling = true;
    co_await platform::wait(0.2f);
}

// The flag is set even when there is no ragdoll to create. Callers test it first, so a fall
// followed by a catch leaves one body, not two.
void FPSControllerNEW::makeRagdoll() {
    ragdollIsHere = true;
    if (playerRagdoll) instantiate(*playerRagdoll, transform().position(), transform().rotation());
}

void FPSControllerNEW::setSpeeds(float forward, float backward, float sidestep) {
    forwardSpeed = forward;
    backwardSpeed = backward;
    sidestepSpeed = sidestep;
}

// PlayerLandBad() is the only landing step registered here; the others run from fixedUpdate()
// alone.
FIVEDAYS_DESCRIBE(FPSControllerNEW, platform::Behaviour) {
    d.field("layerMask", &FPSControllerNEW::layerMask)
        .field("m_GravityMultiplier", &FPSControllerNEW::m_GravityMultiplier)
        .field("joystick", &FPSControllerNEW::joystick)
        .field("cameraPivot", &FPSControllerNEW::cameraPivot)
        .field("gameController", &FPSControllerNEW::gameController)
        .field("forwardSpeed", &FPSControllerNEW::forwardSpeed)
        .field("backwardSpeed", &FPSControllerNEW::backwardSpeed)
        .field("sidestepSpeed", &FPSControllerNEW::sidestepSpeed)
        .field("gravity", &FPSControllerNEW::gravity)
        .field("inAirMultiplier", &FPSControllerNEW::inAirMultiplier)
        .field("playerRagdoll", &FPSControllerNEW::playerRagdoll)
        .field("footstepScriptHolder", &FPSControllerNEW::footstepScriptHolder)
        .field("headBobAnimHolder", &FPSControllerNEW::headBobAnimHolder)
        .field("mainCam", &FPSControllerNEW::mainCam)
        .field("fallHurtBad", &FPSControllerNEW::fallHurtBad)
        .field("hitRoofDistance", &FPSControllerNEW::hitRoofDistance)
        .field("soundHolder", &FPSControllerNEW::soundHolder)
        .field("FallsoundHolder", &FPSControllerNEW::FallsoundHolder)
        .field("huntMusicHolder", &FPSControllerNEW::huntMusicHolder)
        .field("huntMusicHolderNightmare", &FPSControllerNEW::huntMusicHolderNightmare)
        .field("Player", &FPSControllerNEW::Player)
        .field("checkGround", &FPSControllerNEW::checkGround)
        .field("joystickParent", &FPSControllerNEW::joystickParent)
        .field("crouchButton", &FPSControllerNEW::crouchButton)
        .field("lookMovement", &FPSControllerNEW::lookMovement)
        .field("crouchButtonScript", &FPSControllerNEW::crouchButtonScript)
        .field("playerLandAnim", &FPSControllerNEW::playerLandAnim)
        .field("monster", &FPSControllerNEW::monster)
        .field("krolla", &FPSControllerNEW::krolla)
        .field("granpa", &FPSControllerNEW::granpa)
        .field("fallGrus", &FPSControllerNEW::fallGrus)
        .field("fallGolv", &FPSControllerNEW::fallGolv)
        .field("landHardSound", &FPSControllerNEW::landHardSound)
        .field("landHardSoundGrus", &FPSControllerNEW::landHardSoundGrus)
        .field("fallDead", &FPSControllerNEW::fallDead)
        .field("playerCaught", &FPSControllerNEW::playerCaught)
        .field("playerLandHard", &FPSControllerNEW::playerLandHard)
        .method("resetPlayerMovement", &FPSControllerNEW::resetPlayerMovement)
        .method("PlayerLandBad", &FPSControllerNEW::PlayerLandBad)
        .method("PlayerGetsCaught", &FPSControllerNEW::PlayerGetsCaught)
        .method("vexandriaAttack", &FPSControllerNEW::vexandriaAttack)
        .method("stopWalkSound", &FPSControllerNEW::stopWalkSound)
        .method("OnEndGame", &FPSControllerNEW::OnEndGame);
}

}  // namespace fivedays
