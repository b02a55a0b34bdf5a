#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Switches its own object off `time` seconds after each activation. If the object is switched off
// earlier, the pending switch-off goes with it and the next activation counts afresh.
class disableScript : public platform::Behaviour {
public:
    float time = 0;
    void onEnable() override;

private:
    platform::Sequence deactivateLater();
};

}  // namespace fivedays
