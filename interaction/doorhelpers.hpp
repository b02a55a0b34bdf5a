#pragma once
// Small helpers that act on doors from outside: they close a door behind the enemies, force one
// open for them, let a pushed shelf block a door, and turn a revolving wall. Each reaches a door
// only through its state tag and its clips, as every opener does.
#include "platform/scene/component.hpp"

namespace fivedays {

// By the security door: shuts it behind an enemy that has passed.
class closeSecDoor : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> securityDoor;  // the leaf with its clips and state tag
    platform::Handle<platform::GameObject> landarTrigger;

    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

// By a door: the old woman (or the old man, while the player carries the teddy) bursts it open,
// locked or not.
class playerTeddyDoorOpen : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krolla;  // carries EnemyAIKrolla
    platform::Handle<platform::GameObject> door;

    void onTriggerEnter(platform::physics::Collider& other) override;
};

// In front of a door: while the shelf "Hylla" stands there, the door is blocked. Pushed away
// again, the shelf sticks where it is.
class HyllaBlockDoor : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> door;  // carries OpenCloseDoors
    platform::Handle<platform::GameObject> hylla;

    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

// On the shelf: it scrapes while it slides, and once it no longer blocks anything it stays put.
class moveHylla : public platform::Behaviour {
public:
    static constexpr float kStartsMoving = 0.05f, kStops = 0.1f;  // speeds

    bool hyllaMoves = false, noMoreFlytta = false, hyllaNotBlocking = false;
    platform::Handle<platform::GameObject> hyllaSound, door;

    void update() override;
};

// A revolving wall turned by a button: one turn at a time.
class snurrDoorControll : public platform::Behaviour {
public:
    static constexpr float kSoundAfter = 1, kTurnSeconds = 11;

    bool doorSnurrar = false;  // it is turning
    platform::Handle<platform::GameObject> snurrDoor, snurrDoorLjud;

    void playerClickButton();
    platform::Sequence turn();
};

}  // namespace fivedays
