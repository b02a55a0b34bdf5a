#pragma once
// The barred prison cell in the cellar. Its door swings on its clips like the timed doors, and it
// is held by two pins: once both are out, the door falls loose and is gone a little later.
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::anim {
class Animation;
}

namespace fivedays {

class prisonDoorOpenClose : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Sound = platform::AssetRef<platform::audio::AudioClip>;
    static constexpr float kSwingWait = 1;
    static constexpr float kSparkleAfter = 30;  // in the locked cell the pins begin to sparkle
    static constexpr float kFallWait = 2, kGoneAfter = 15;

    bool DoorOpen = false, DoorMoving = false;
    Sound doorOpen, doorClose, doorLockedLjud;
    bool doorLocked = false;
    bool sprint1Bort = false, sprint2Bort = false;  // pin 1 / pin 2 is out
    Object sprint1, sprint2;                        // the pins
    bool doorFree = false;                          // both pins are out: the door has come loose
    Object sparcle1, sparcle2;                      // sparkles over the pins
    Object galler;                                  // the bars, with a collider of their own
    Object gallerColliders, doorTrigger, camSeeTrigger;
    Object camSound;             // carries camLampBlink
    Object bottomCollider;       // not read
    bool doorOpenAgain = false;  // the old woman has opened the cell once
    Object krolla;               // carries EnemyAIKrolla

    void awake() override;
    void update() override;
    void onTriggerEnter(platform::physics::Collider& other) override;

    platform::Sequence openTimer();
    platform::Sequence closeTimer();
    platform::Sequence looseDoor();

private:
    void swing();
    void setPinsTag(bool locked);
    void showSparkles(bool shown);
    platform::anim::Animation& clips();
};

// A pin of the cell door: when it is pulled ("sprintAnim") it drops and is gone a little later.
class sprintScript : public platform::Behaviour {
public:
    bool sprintGone = false;
    platform::Handle<platform::GameObject> sparcle1;  // its sparkle

    void update() override;
    platform::Sequence dropPin();
};

// The volume inside the cell: while the player stands in it the old woman takes him for hidden.
class closePrisonDoorSimple : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krolla;  // carries EnemyAIKrolla
    platform::Handle<platform::GameObject> prisonDoor;
    bool doorClosed = false;  // not read

    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

}  // namespace fivedays
