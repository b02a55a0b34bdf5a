#pragma once
// Trigger volumes that travel with an old enemy: a player standing inside one counts as seen,
// behind the enemy's back or in the dark. They only ever raise the enemy's seePlayer; the eye
// clears it again on its next blocked line.
#include "platform/core/handle.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

class PlayerNearKrolla : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> Krolla;
    void onTriggerStay(platform::physics::Collider& other) override;
};

class PlayerNearGranpa : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> Granpa;
    void onTriggerStay(platform::physics::Collider& other) override;
};

// Carried by the old woman's sight volume in the scene; it does nothing by itself.
class krollaSeePlayerTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krolla;
};

}  // namespace fivedays
