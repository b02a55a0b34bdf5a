#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// A volume that wakes both old enemies the first time the player stands in it, then goes away.
class firstDayTrigger : public platform::Behaviour {
public:
    static constexpr float kEnemyStartTimer = 20;
    platform::Handle<platform::GameObject> krolla, granpa;
    void onTriggerStay(platform::physics::Collider& other) override;
};

}  // namespace fivedays
