#include "daycycle/disablescript.hpp"

namespace fivedays {

void disableScript::onEnable() {
    startSequence(deactivateLater());
}

platform::Sequence disableScript::deactivateLater() {
    co_await platform::wait(time);
    gameObject().setActive(false);
}

FIVEDAYS_REGISTER(disableScript)

}  // namespace fivedays
