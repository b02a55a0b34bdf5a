#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::ui {
class Image;
}

namespace fivedays {

// Lock picking. Once the lockpick has been found, a short ray from the eye looks for the visible
// lock on a locked door; while it rests on one the hold-to-pick button shows, and while the
// button is held the bar fills. A full bar unlocks the door, and every lock picked makes the next
// one quicker. Looking away empties the bar at once.
class LockpickDoor : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    static constexpr float kReach = 3;
    static constexpr float kFirstRate = 0.1f;  // of the bar per second: the first lock takes 10 s
    static constexpr float kRateStep = 0.05f;  // each lock picked adds this to the rate ...
    static constexpr float kFastRate = 1;      // ... until it has reached a full bar per second

    int layerMask = 0;  // set when created: layers 0 and 3
    Object gameController;
    platform::Handle<platform::ui::Image> button, lockpickBar;
    Object buttonHolder, buttonAnim;  // the button's group; the object that plays "PicklockMove"
    Object SeeRay;
    Object LockpickImage;      // the lockpick icon, shown while no lock is in view
    bool lockpicking = false;  // the button is held on a lock
    bool playerTaken = false;
    Object player, joystick, joystickReset, crouchButton;
    Object lockpickSound;
    platform::AssetRef<platform::audio::AudioClip> unlockDoorSound;
    float skillCheck = 0;  // the bar's fill rate
    bool haveFoundLockpick = false, seeLock = false, seeLockFirstTime = false;
    Object HoldToPickLockText;

    void awake() override;
    void update() override;

private:
    void pick(platform::GameObject& lock);
    void lookedAway();
    void setButtonSeesLock(bool sees);
};

}  // namespace fivedays
