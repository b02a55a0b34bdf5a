#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// An ambient sound with fade requests that its frame routine consumes.
class backgroundSound : public platform::Behaviour {
public:
    bool fadeUp = false;
    bool fadeDown = false;
};

}  // namespace fivedays
