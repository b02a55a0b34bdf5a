/*
 * Describes the fireplace's three state fields by name; the class holds only data and has no
 * methods.
 */
#include "interaction/fireplacetimer.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(FireplaceTimer, platform::Behaviour) {
    d.field("crowDead", &FireplaceTimer::crowDead)
        .field("fireIsStarted", &FireplaceTimer::fireIsStarted)
        .field("fireTimer", &FireplaceTimer::fireTimer);
}

}  // namespace fivedays
