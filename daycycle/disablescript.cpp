/*
 * Each activation starts a new sequence that waits out `time` and then switches off the object
 * this component sits on.
 */
#include "daycycle/disablescript.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void disableScript::onEnable() {
    startSequence(deactivateLater());
}

platform::Sequence disableScript::deactivateLater() {
    co_await platform::wait(time);
    gameObject().setActive(false);
}

FIVEDAYS_DESCRIBE(disableScript, platform::Behaviour) {
    d.field("time", &disableScript::time);
}

}  // namespace fivedays
