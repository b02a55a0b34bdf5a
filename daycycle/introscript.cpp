/*
 * Each method is one beat of the intro, fired from outside, and none waits for or checks another,
 * so their order lies wholly with the caller. Sounds and figures are switched by activating their
 * objects, while the gate, bridge and old man move by named clips. The methods share no state
 * beyond those scene objects.
 */
#include "daycycle/introscript.hpp"

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

using platform::anim::Animation;

// Sets the bridge's starting tilt, just under one degree about x, before bryggaUp plays its clip.
void IntroScript::awake() {
    Brygga->transform().setLocalEulerAngles({-0.983f, 0, 0});
}

void IntroScript::startWalkSound() {
    playerWalkSound->setActive(true);
    introMusic->setActive(true);
}

void IntroScript::openGrind() {
    Grind->require<Animation>().play("IntroGrindOpen");
    gateOpenSound->setActive(true);
}

// Gate and lock are separate objects with separate clips, both started here. The opening sound's
// object was left active by openGrind, so it is switched off here.
void IntroScript::closeGrind() {
    Grind->require<Animation>().play("IntroGrindClose");
    GrindLock->require<Animation>().play("GrindLocked");
    gateCloseSound->setActive(true);
    gateOpenSound->setActive(false);
}

void IntroScript::bryggaUp() {
    Brygga->require<Animation>().play("BryggaUpp");
    BryggaUppSound->setActive(true);
}

void IntroScript::granpaJumpScare() {
    // Played at this component's own position, not at the old man's, so where the intro object
    // stands decides where the scare is heard from.
    world().system<platform::audio::AudioSystem>().playClipAtPoint(granpaJumpscareSound, transform().position());
}

// The figure is inactive while it is moved to granpaPos, and the idle clip is started last, once
// he is active again at the new place.
void IntroScript::granpaStandBehind() {
    granpa->setActive(false);
    granpa->transform().setPositionAndRotation(granpaPos->position(), granpaPos->rotation());
    granpa->setActive(true);
    granpaAnim->require<Animation>().play("idle");
}

void IntroScript::granpaShoot() {
    auto& clips = granpaAnim->require<Animation>();
    // The speed is set before the fade so that the shot runs forward at normal rate whatever speed
    // the clip had before.
    clips["shootGun"].speed = 1;
    clips.crossFade("shootGun");
}

void IntroScript::playerGetShot() {
    // The player's own view goes off just before the ragdoll appears at its marked position and
    // rotation.
    playerCamEye->setActive(false);
    // The copy is "PlayerRagdoll(Clone)", which placing the player in bed removes.
    instantiate(*playerRagdoll, playerRagdollPos->position(), playerRagdollPos->rotation());
}

FIVEDAYS_DESCRIBE(IntroScript, platform::Behaviour) {
    d.field("Grind", &IntroScript::Grind)
        .field("GrindLock", &IntroScript::GrindLock)
        .field("Brygga", &IntroScript::Brygga)
        .field("granpa", &IntroScript::granpa)
        .field("granpaAnim", &IntroScript::granpaAnim)
        .field("granpaPos", &IntroScript::granpaPos)
        .field("playerCamEye", &IntroScript::playerCamEye)
        .field("playerRagdoll", &IntroScript::playerRagdoll)
        .field("playerRagdollPos", &IntroScript::playerRagdollPos)
        .field("granpaJumpscareSound", &IntroScript::granpaJumpscareSound)
        .field("playerWalkSound", &IntroScript::playerWalkSound)
        .field("gateOpenSound", &IntroScript::gateOpenSound)
        .field("gateCloseSound", &IntroScript::gateCloseSound)
        .field("BryggaUppSound", &IntroScript::BryggaUppSound)
        .field("introMusic", &IntroScript::introMusic)
        .method("startWalkSound", &IntroScript::startWalkSound)
        .method("openGrind", &IntroScript::openGrind)
        .method("closeGrind", &IntroScript::closeGrind)
        .method("bryggaUp", &IntroScript::bryggaUp)
        .method("granpaJumpScare", &IntroScript::granpaJumpScare)
        .method("granpaStandBehind", &IntroScript::granpaStandBehind)
        .method("granpaShoot", &IntroScript::granpaShoot)
        .method("playerGetShot", &IntroScript::playerGetShot);
}

}  // namespace fivedays
