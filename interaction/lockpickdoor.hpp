#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Lock picking with the lockpick. Declared with the flag its pick-up raises; the picking itself
// comes with the door helpers.
class LockpickDoor : public platform::Behaviour {
public:
    bool haveFoundLockpick = false;
};

}  // namespace fivedays
