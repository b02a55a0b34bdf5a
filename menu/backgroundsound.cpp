#include "menu/backgroundsound.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(backgroundSound, platform::Behaviour) {
    d.field("fadeUp", &backgroundSound::fadeUp)
        .field("fadeDown", &backgroundSound::fadeDown);
}

}  // namespace fivedays
