#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The volume under the guillotine's blade. Declared with the flag the coconut's place sets; the
// blade's cut comes with the machines.
class giljotinTrigger : public platform::Behaviour {
public:
    bool coconutInPlace = false;  // the coconut lies under the blade
};

}  // namespace fivedays
