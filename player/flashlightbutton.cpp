/*
 * Registers the button type, with no fields or methods.
 */
#include "player/flashlightbutton.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(FlashlightButton, platform::Behaviour) {}

}  // namespace fivedays
