#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Slows its scene down to 0.4 of normal speed when created.
class SlowMotion : public platform::Behaviour {
public:
    static constexpr float kTimeScale = 0.4f;
    void awake() override;
};

}  // namespace fivedays
