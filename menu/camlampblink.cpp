/*
 * Describes the lamp component, whose one field is the flag soundOff.
 */
#include "menu/camlampblink.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(camLampBlink, platform::Behaviour) {
    d.field("soundOff", &camLampBlink::soundOff);
}

}  // namespace fivedays
