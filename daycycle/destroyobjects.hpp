#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Destroys its own object `timer` seconds after the object is first created.
class destroyObjects : public platform::Behaviour {
public:
    float timer = 0;
    void awake() override;

private:
    platform::Sequence destroyLater();
};

}  // namespace fivedays
