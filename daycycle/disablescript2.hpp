#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Switches its own object off once it has been active for 10 s, counted frame by frame from each
// activation.
class disableScript2 : public platform::Behaviour {
public:
    static constexpr float kLifetime = 10;
    float time = 0;      // seconds active since the last activation
    bool timer = false;  // counting; set on each activation
    void onEnable() override;
    void update() override;
};

}  // namespace fivedays
