#pragma once
// Volumes by which the old enemies act on the house as they pass: doors that swing open and shut
// for them, and a wooden barrier that breaks when one walks into it. None of them tells an enemy
// anything.
#include "platform/core/handle.hpp"
#include "platform/scene/component.hpp"

namespace platform::audio {
class AudioSource;
}

namespace fivedays {

// Holds a house door open while the old woman stands in the volume, and shuts it when she leaves.
class KrollaGranpaOpenDoorTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> door;
    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

// Shuts a house door behind an old enemy that leaves the volume, unless the door is shut already.
class openDoorTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> door;
    void onTriggerExit(platform::physics::Collider& other) override;
};

// Opens the refuse room's door for the enemies and the two creatures.
class openSopdoorTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> door;
    void onTriggerEnter(platform::physics::Collider& other) override;
};

// A wooden barrier: the first old enemy to walk into it knocks it down.
class KrollaOrGranpaBreakWood : public platform::Behaviour {
public:
    bool HaveBreaked = false;
    platform::Handle<platform::audio::AudioSource> BreakWoodSound;
    void onTriggerEnter(platform::physics::Collider& other) override;
};

// Marks where the old woman stands by the car; it does nothing by itself.
class krollaStandCarTrigger : public platform::Behaviour {};

}  // namespace fivedays
