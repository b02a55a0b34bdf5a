/*
 * Runs a barred door by watching its own animation player. While the pins hold, update() calls
 * swing(), which takes the first frame of an open or close clip as the start of a swing, plays a
 * sound and starts a timed sequence that retags the pins afterwards. Once sprint1Bort and
 * sprint2Bort are both set, looseDoor() hands the door to physics and later destroys it. The enemy
 * can start the open clip from onTriggerEnter(). The pins have a small sequence of their own, and
 * the cell volume reports the player to EnemyAIKrolla.
 */
#include "interaction/prisondooropenclose.hpp"

#include "enemies/enemyaikrolla.hpp"
#include "menu/camlampblink.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

using platform::Sequence;
using platform::physics::Collider;

// Overrides the header's false, so the first swing that swing() can notice is the close clip.
void prisonDoorOpenClose::awake() {
    DoorOpen = true;  // the cell starts open
}

// doorFree latches on the first frame with both flags set, so looseDoor() is started once although
// this test runs every frame.
void prisonDoorOpenClose::update() {
    const bool bothPinsOut = sprint1Bort && sprint2Bort;
    if (!bothPinsOut) swing();
    if (bothPinsOut && !doorFree) {
        doorFree = true;
        startSequence(looseDoor());
    }
}

// A clip plays over many frames, but its first one flips DoorOpen, and from then on the opposite
// clip is awaited; that keeps one swing from giving two sounds or two timers. The tag is cleared
// at once, and closeTimer() is what gives the door a tag again.
void prisonDoorOpenClose::swing() {
    auto& voice = require<platform::audio::AudioSource>();
    if (!DoorOpen) {
        if (clips().isPlaying("prisondoorOpen")) {
            voice.playOneShot(doorOpen);
            DoorOpen = DoorMoving = true;
            gameObject().setTag("Untagged");
            startSequence(openTimer());
        } else {
            DoorMoving = false;
        }
    }
    if (DoorOpen) {
        if (clips().isPlaying("prisondoorClose")) {
            voice.playOneShot(doorClose);
            DoorOpen = false;
            DoorMoving = true;
            gameObject().setTag("Untagged");
            startSequence(closeTimer());
        } else {
            DoorMoving = false;
        }
    }
    if (!DoorOpen && clips().isPlaying("prisondoorLocked") && !doorLocked) doorLocked = true;
}

Sequence prisonDoorOpenClose::openTimer() {
    co_await platform::wait(kSwingWait);
    DoorMoving = false;
    setPinsTag(false);
    showSparkles(false);
}

// Tags and trigger come back 1 s after the close clip is noticed, the sparkles 30 s later, at 31
// s. The tag is tested again before they are shown, because opening the door or its coming loose
// clears it in the meantime.
Sequence prisonDoorOpenClose::closeTimer() {
    co_await platform::wait(kSwingWait);
    gameObject().setTag("prisondoorlocked");
    doorTrigger->setActive(true);
    setPinsTag(true);
    doorLocked = false;
    DoorMoving = false;
    co_await platform::wait(kSparkleAfter);
    if (tag() == "prisondoorlocked") showSparkles(true);
}

// The bars' collider is switched at once, the door starts to fall at 2 s and is destroyed at 17 s.
Sequence prisonDoorOpenClose::looseDoor() {
    galler->require<Collider>().setEnabled(true);
    gallerColliders->setActive(false);
    camSeeTrigger->setActive(false);
    co_await platform::wait(kFallWait);
    doorTrigger->setActive(false);
    require<platform::physics::Rigidbody>().isKinematic = false;
    // Physics engines commonly demand a convex mesh on a body that moves freely, which the door
    // has just become.
    if (auto* mesh = getComponent<platform::physics::MeshCollider>()) mesh->convex = true;
    gameObject().setTag("Untagged");
    if (find("Kameralampa")) camSound->require<camLampBlink>().soundOff = true;
    co_await platform::wait(kGoneAfter);
    destroy(gameObject());
}

// The pins and their sparkles are looked up by name: one already gone is skipped.
void prisonDoorOpenClose::setPinsTag(bool locked) {
    if (find("Sprint1")) sprint1->setTag(locked ? "sprint1" : "Untagged");
    if (find("Sprint2")) sprint2->setTag(locked ? "sprint2" : "Untagged");
}

// Sparkles are hidden while they are there, and shown over the pins that are still there.
void prisonDoorOpenClose::showSparkles(bool shown) {
    if (find(shown ? "Sprint1" : "Sparkle1")) sparcle1->setActive(shown);
    if (find(shown ? "Sprint2" : "Sparkle2")) sparcle2->setActive(shown);
}

void prisonDoorOpenClose::onTriggerEnter(Collider& other) {
    // Touching the door is not enough: one of her three alert flags must be set as well. If the
    // door is shut, swing() then notices the clip played here and does the rest of the opening.
    if (other.gameObject().tag() == "krolla" && !doorFree && !doorOpenAgain) {
        const auto& her = krolla->require<EnemyAIKrolla>();
        if (her.seePlayer || her.krollaIsFollow || her.krollaHearObject) {
            doorOpenAgain = true;  // she opens the cell, once
            clips().play("prisondoorOpen");
            doorTrigger->setActive(false);
            camSeeTrigger->setActive(false);
        }
    }
    // Three cases: with DoorMoving false the newcomer collides with the door again, with it true
    // the player passes through, and anybody else leaves the pair unchanged. There is no exit
    // handler, so an ignored pair is restored by a later enter.
    const bool passThrough = DoorMoving && other.gameObject().tag() == "Player";
    if (DoorMoving && !passThrough) return;
    auto& physics = world().system<platform::physics::PhysicsWorld>();
    for (Collider* own : gameObject().getComponents<Collider>())
        if (!own->isTrigger) physics.ignoreCollision(*own, other, passThrough);
}

platform::anim::Animation& prisonDoorOpenClose::clips() {
    return require<platform::anim::Animation>();
}

// ---- the pins ---------------------------------------------------------------------------------------

void sprintScript::update() {
    // The flag is set before the sequence starts, so the clip's remaining frames cannot start a
    // second drop.
    if (sprintGone || !require<platform::anim::Animation>().isPlaying("sprintAnim")) return;
    sprintGone = true;
    startSequence(dropPin());
}

// The pin stays kinematic for 1 s, then falls, and is destroyed at 6 s.
Sequence sprintScript::dropPin() {
    co_await platform::wait(1);
    require<platform::physics::Rigidbody>().isKinematic = false;
    sparcle1->setActive(false);
    co_await platform::wait(5);
    destroy(gameObject());
}

// ---- inside the cell ---------------------------------------------------------------------------------

void closePrisonDoorSimple::onTriggerEnter(Collider& other) {
    // playerHiding is a plain flag without a count: the latest enter or exit of a "Player"
    // collider decides it.
    if (other.gameObject().tag() == "Player") krolla->require<EnemyAIKrolla>().playerHiding = true;
}

void closePrisonDoorSimple::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "Player") krolla->require<EnemyAIKrolla>().playerHiding = false;
}

FIVEDAYS_DESCRIBE(prisonDoorOpenClose, platform::Behaviour) {
    using P = prisonDoorOpenClose;
    d.field("DoorOpen", &P::DoorOpen)
        .field("DoorMoving", &P::DoorMoving)
        .field("doorOpen", &P::doorOpen)
        .field("doorClose", &P::doorClose)
        .field("doorLockedLjud", &P::doorLockedLjud)
        .field("doorLocked", &P::doorLocked)
        .field("sprint1Bort", &P::sprint1Bort)
        .field("sprint2Bort", &P::sprint2Bort)
        .field("sprint1", &P::sprint1)
        .field("sprint2", &P::sprint2)
        .field("doorFree", &P::doorFree)
        .field("sparcle1", &P::sparcle1)
        .field("sparcle2", &P::sparcle2)
        .field("galler", &P::galler)
        .field("gallerColliders", &P::gallerColliders)
        .field("doorTrigger", &P::doorTrigger)
        .field("camSeeTrigger", &P::camSeeTrigger)
        .field("camSound", &P::camSound)
        .field("bottomCollider", &P::bottomCollider)
        .field("doorOpenAgain", &P::doorOpenAgain)
        .field("krolla", &P::krolla);
}

FIVEDAYS_DESCRIBE(sprintScript, platform::Behaviour) {
    d.field("sprintGone", &sprintScript::sprintGone).field("sparcle1", &sprintScript::sparcle1);
}

FIVEDAYS_DESCRIBE(closePrisonDoorSimple, platform::Behaviour) {
    d.field("krolla", &closePrisonDoorSimple::krolla)
        .field("prisonDoor", &closePrisonDoorSimple::prisonDoor)
        .field("doorClosed", &closePrisonDoorSimple::doorClosed);
}

}  // namespace fivedays
