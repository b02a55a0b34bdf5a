/*
 * Each activation starts a sequence that waits, retags the clock and switches its own object off
 * last, when nothing is left to do.
 */
#include "daycycle/disableclocksound.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void disableClockSound::onEnable() {
    startSequence(ringThenStop());
}

platform::Sequence disableClockSound::ringThenStop() {
    co_await platform::wait(kRingTime);
    clock->setTag("backyardclock");
    gameObject().setActive(false);
}

FIVEDAYS_DESCRIBE(disableClockSound, platform::Behaviour) {
    d.field("clock", &disableClockSound::clock);
}

}  // namespace fivedays
