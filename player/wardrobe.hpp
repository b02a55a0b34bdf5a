#pragma once
// The hiding wardrobe with its left (V) and right (H) door. Stepping inside shuts both doors on
// the player, slows him and tags the doors so that the maniac knows where he is; as soon as either
// door starts to open (his own door button, or the maniac pulling it), the other opens too, the
// tags go and he walks out fast.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/handle.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The volume inside the wardrobe.
class triggerCloseGarderobdoor : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object doorV, doorH;  // the doors: their clips, their watchers
    bool playerInLocker = false;
    Object doorButton;
    Object nos;     // the maniac (AIfollow); a house without him has none
    Object player;  // FPSControllerNEW
    platform::AssetRef<platform::audio::AudioClip> gardeDoorsClose;

    void onTriggerEnter(platform::physics::Collider& other) override;
};

// What the two door watchers share: when their own door opens, the other follows.
class WardrobeDoorWatcher : public platform::Behaviour {
public:
    static constexpr float kOutForward = 8, kOutSidestep = 6;
    using Object = platform::Handle<platform::GameObject>;

    Object doorButton, nos, doorV, doorH, player;
    bool doorsClosed = true;

    void update() override;

protected:
    virtual const char* ownOpenClip() const = 0;
    virtual const char* otherOpenClip() const = 0;
    virtual platform::GameObject& ownDoor() const = 0;
    virtual platform::GameObject& otherDoor() const = 0;
    virtual void doorsOpened() {}
};

// On the left door.
class IfgarderobDoorOpens : public WardrobeDoorWatcher {
public:
    Object gardeDoorH;
    platform::AssetRef<platform::audio::AudioClip> gardeDoorsOpen;

protected:
    const char* ownOpenClip() const override { return "VgarderobDoorOpen"; }
    const char* otherOpenClip() const override { return "HgarderobDoorOpen"; }
    platform::GameObject& ownDoor() const override { return *doorV; }
    platform::GameObject& otherDoor() const override { return *gardeDoorH; }
    void doorsOpened() override;
};

// On the right door.
class IfHgarderobDoorOpens : public WardrobeDoorWatcher {
public:
    Object gardeDoorV;

protected:
    const char* ownOpenClip() const override { return "HgarderobDoorOpen"; }
    const char* otherOpenClip() const override { return "VgarderobDoorOpen"; }
    platform::GameObject& ownDoor() const override { return *doorH; }
    platform::GameObject& otherDoor() const override { return *gardeDoorV; }
};

// The wardrobe's door button, shown while the player is shut in: it pushes the left door open.
class garderobDoorButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> doorV;
    platform::Handle<platform::GameObject> btn1;

    void awake() override;
};

}  // namespace fivedays
