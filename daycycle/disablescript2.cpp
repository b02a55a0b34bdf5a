#include "daycycle/disablescript2.hpp"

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

FIVEDAYS_REGISTER(disableScript2)

}  // namespace fivedays
