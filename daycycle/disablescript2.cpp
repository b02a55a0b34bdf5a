/*
 * Counts frame time in update instead of waiting in a sequence: onEnable zeroes and arms the
 * count, and reaching the limit disarms it before the switch-off.
 */
#include "daycycle/disablescript2.hpp"

#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

void disableScript2::onEnable() {
    time = 0;
    timer = true;
}

void disableScript2::update() {
    if (!timer) return;
    time += Component::time().deltaTime();
    if (time >= kLifetime) {
        timer = false;
        gameObject().setActive(false);
    }
}

FIVEDAYS_DESCRIBE(disableScript2, platform::Behaviour) {
    d.field("time", &disableScript2::time).field("timer", &disableScript2::timer);
}

}  // namespace fivedays
