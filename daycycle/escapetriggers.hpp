#pragma once
// The trigger volumes of the escapes: the road beyond the open gate, the train that hits what
// stands on its track, and the tunnel gates the train bursts through.
#include "platform/scene/component.hpp"

namespace fivedays {

// Beyond the open gate: the player walking in escapes.
class escapeGateTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> gameController;  // CheckExitDoors
    void onTriggerEnter(platform::physics::Collider& other) override;
};

// On the train: while it leaves, an old enemy it runs into is knocked down as by a shot.
class TrainHitKrollaAndGranpa : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krolla, granpa, gameController;  // CheckExitDoors
    void onTriggerEnter(platform::physics::Collider& other) override;
};

// The tunnel gates: the train entering flings them open in a shower of sparks.
class TrainHitGateTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> Crash_Gnistor;
    void onTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace fivedays
