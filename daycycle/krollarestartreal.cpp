#include "daycycle/krollarestartreal.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(krollaRestartReal, platform::Behaviour) {
    d.field("playerDead", &krollaRestartReal::playerDead);
}

}  // namespace fivedays
