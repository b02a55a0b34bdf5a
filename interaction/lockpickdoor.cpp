#include "interaction/lockpickdoor.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(LockpickDoor, platform::Behaviour) {
    d.field("haveFoundLockpick", &LockpickDoor::haveFoundLockpick);
}

}  // namespace fivedays
