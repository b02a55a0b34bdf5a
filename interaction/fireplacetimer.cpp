#include "interaction/fireplacetimer.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(FireplaceTimer, platform::Behaviour) {
    d.field("crowDead", &FireplaceTimer::crowDead);
}

}  // namespace fivedays
