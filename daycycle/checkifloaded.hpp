#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The gas display on the plasma gun model: the cylinder shows while one is fitted, its glow while
// the gas still allows a shot.
class checkIfLoaded : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> gameController;  // found by name when created
    platform::Handle<platform::GameObject> gasCylinder;
    platform::Handle<platform::GameObject> gasGlow;
    void awake() override;
    void update() override;
};

}  // namespace fivedays
