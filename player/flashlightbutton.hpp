#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// A flashlight button the scene carries; it has no behaviour of its own.
class FlashlightButton : public platform::Behaviour {
public:
    FIVEDAYS_COMPONENT(FlashlightButton, platform::Behaviour, ())
};

}  // namespace fivedays
