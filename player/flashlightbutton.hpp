#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// A flashlight button the scene carries; it has no behaviour of its own.
class FlashlightButton : public platform::Behaviour {
public:
};

}  // namespace fivedays
