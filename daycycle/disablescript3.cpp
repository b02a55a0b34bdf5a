/*
 * Adds no fields or behaviour to disableScript, only its own description.
 */
#include "daycycle/disablescript3.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(disablescript3, disableScript) {}

}  // namespace fivedays
