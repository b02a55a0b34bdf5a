#include "daycycle/granparestartreal.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(granpaRestartReal, platform::Behaviour) {
    d.field("playerDead", &granpaRestartReal::playerDead)
        .field("granpaHoldWeapon", &granpaRestartReal::granpaHoldWeapon);
}

}  // namespace fivedays
