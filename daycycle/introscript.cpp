#include "daycycle/introscript.hpp"

#include "daycycle/required.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

using platform::anim::Animation;

void IntroScript::awake() {
    Brygga->transform().setLocalEulerAngles({-0.983f, 0, 0});
}

void IntroScript::startWalkSound() {
    playerWalkSound->setActive(true);
    introMusic->setActive(true);
}

void IntroScript::openGrind() {
    required<Animation>(Grind).play("IntroGrindOpen");
    gateOpenSound->setActive(true);
}

void IntroScript::closeGrind() {
    required<Animation>(Grind).play("IntroGrindClose");
    required<Animation>(GrindLock).play("GrindLocked");
    gateCloseSound->setActive(true);
    gateOpenSound->setActive(false);
}

void IntroScript::bryggaUp() {
    required<Animation>(Brygga).play("BryggaUpp");
    BryggaUppSound->setActive(true);
}

void IntroScript::granpaJumpScare() {
    world().system<platform::audio::AudioSystem>()->playClipAtPoint(granpaJumpscareSound, transform().position());
}

void IntroScript::granpaStandBehind() {
    granpa->setActive(false);
    granpa->transform().setPositionAndRotation(granpaPos->position(), granpaPos->rotation());
    granpa->setActive(true);
    required<Animation>(granpaAnim).play("idle");
}

void IntroScript::granpaShoot() {
    auto& clips = required<Animation>(granpaAnim);
    clips["shootGun"].speed = 1;
    clips.crossFade("shootGun");
}

void IntroScript::playerGetShot() {
    playerCamEye->setActive(false);
    // The copy is "PlayerRagdoll(Clone)", which placing the player in bed removes.
    instantiate(*playerRagdoll, playerRagdollPos->position(), playerRagdollPos->rotation());
}

FIVEDAYS_REGISTER(IntroScript)

}  // namespace fivedays
