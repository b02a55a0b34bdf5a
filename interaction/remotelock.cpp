/*
 * Opens a lock from an on-screen button, provided the player is close. The trigger volume keeps
 * playerNearDoorLock up to date, and UseRemote::click() reads it at the moment of the click. Too
 * far away, the click shows a hint and starts remoteTextScript's timer, which hides it again; near
 * enough, it switches the lock's objects over and retags the door.
 */
#include "interaction/remotelock.hpp"

#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

namespace {
bool isPlayer(const platform::physics::Collider& c) {
    return c.gameObject().tag() == "Player";
}
}  // namespace

void remoteLocktrigger::onTriggerEnter(platform::physics::Collider& other) {
    if (isPlayer(other)) playerNearDoorLock = true;
}

void remoteLocktrigger::onTriggerExit(platform::physics::Collider& other) {
    if (isPlayer(other)) playerNearDoorLock = false;
}

void remoteTextScript::update() {
    if (!textTimerOnOff) return;
    // Time adds up by frame, so the text goes on the first frame past 3 s, not at exactly 3.
    textTimer += time().deltaTime();
    if (textTimer <= kShownSeconds) return;
    textTimerOnOff = false;
    textTimer = 0;
    needToGetCloserText->setActive(false);
}

void UseRemote::start() {
    btn1->require<platform::ui::Button>().onClick.addListener(*this, [this] { click(); });
}

void UseRemote::click() {
    if (doorUnlocked) return;
    if (!doorLock->require<remoteLocktrigger>().playerNearDoorLock) {
        needToGetCloserText->setActive(true);
        auto& text = remoteTextHolder->require<remoteTextScript>();
        // Every failed click starts the count afresh: clicks at 0 s and 2 s keep the text up until
        // just after 5 s.
        text.textTimer = 0;
        text.textTimerOnOff = true;
        return;
    }
    // A one-way latch: later clicks return at the top. The tag below is the closedTag of
    // kSmallDoor in timeddoors.cpp, so the two spellings must agree.
    doorUnlocked = true;
    door->setTag("smalldoorClosed");  // closed now, no longer locked
    doorLockOpen->setActive(true);
    doorLockClosed->setActive(false);
    doorLockCollider->setActive(false);
    lockSound->setActive(true);
    lamp->require<platform::render::Renderer>().material(0).setColor("_Color", {0, 1, 0, 1});
}

FIVEDAYS_DESCRIBE(remoteLocktrigger, platform::Behaviour) {
    d.field("playerNearDoorLock", &remoteLocktrigger::playerNearDoorLock);
}

FIVEDAYS_DESCRIBE(remoteTextScript, platform::Behaviour) {
    d.field("needToGetCloserText", &remoteTextScript::needToGetCloserText)
        .field("textTimerOnOff", &remoteTextScript::textTimerOnOff)
        .field("textTimer", &remoteTextScript::textTimer);
}

FIVEDAYS_DESCRIBE(UseRemote, platform::Behaviour) {
    using U = UseRemote;
    d.field("doorLock", &U::doorLock)
        .field("lamp", &U::lamp)
        .field("doorLockCollider", &U::doorLockCollider)
        .field("lockSound", &U::lockSound)
        .field("door", &U::door)
        .field("doorLockOpen", &U::doorLockOpen)
        .field("doorLockClosed", &U::doorLockClosed)
        .field("soundHolder", &U::soundHolder)
        .field("needToGetCloserText", &U::needToGetCloserText)
        .field("remoteTextHolder", &U::remoteTextHolder)
        .field("doorUnlocked", &U::doorUnlocked)
        .field("btn1", &U::btn1)
        .field("textTimerOnOff", &U::textTimerOnOff)
        .field("textTimer", &U::textTimer);
}

}  // namespace fivedays
