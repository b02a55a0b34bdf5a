#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The loading spinner: turns its object about its own z axis at a steady rate in game time.
class RotateLoadingSnurra : public platform::Behaviour {
public:
    static constexpr float kDegreesPerSecond = -200;

    void update() override;
};

}  // namespace fivedays
