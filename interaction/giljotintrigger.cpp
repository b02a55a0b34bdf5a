/*
 * Registers the guillotine trigger's one flag as a field under its own name.
 */
#include "interaction/giljotintrigger.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(giljotinTrigger, platform::Behaviour) {
    d.field("coconutInPlace", &giljotinTrigger::coconutInPlace);
}

}  // namespace fivedays
