#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// An ambient sound with fade requests that its frame routine consumes.
class backgroundSound : public platform::Behaviour {
public:
    bool fadeUp = false;
    bool fadeDown = false;
    FIVEDAYS_COMPONENT(backgroundSound, platform::Behaviour, (fadeUp, fadeDown))
};

}  // namespace fivedays
