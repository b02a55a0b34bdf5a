#pragma once
// A small door whose lock is opened from a distance with the remote: its button works only while
// the player stands near the lock, and otherwise says he must get closer.
#include "platform/scene/component.hpp"

namespace fivedays {

// The volume at the lock: is the player near it?
class remoteLocktrigger : public platform::Behaviour {
public:
    bool playerNearDoorLock = false;

    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

// Hides the "get closer" text 3 s after it was last shown.
class remoteTextScript : public platform::Behaviour {
public:
    static constexpr float kShownSeconds = 3;

    platform::Handle<platform::GameObject> needToGetCloserText;
    bool textTimerOnOff = false;
    float textTimer = 0;

    void update() override;
};

// The remote's on-screen button.
class UseRemote : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object doorLock;  // carries remoteLocktrigger
    Object lamp, doorLockCollider, lockSound, door, doorLockOpen, doorLockClosed, soundHolder, needToGetCloserText;
    Object remoteTextHolder;  // carries remoteTextScript
    bool doorUnlocked = false;
    Object btn1;
    bool textTimerOnOff = false;
    float textTimer = 0;

    void start() override;
    void click();
};

}  // namespace fivedays
