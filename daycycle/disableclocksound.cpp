#include "daycycle/disableclocksound.hpp"

namespace fivedays {

void disableClockSound::onEnable() {
    startSequence(ringThenStop());
}

platform::Sequence disableClockSound::ringThenStop() {
    co_await platform::wait(kRingTime);
    clock->setTag("backyardclock");
    gameObject().setActive(false);
}

FIVEDAYS_REGISTER(disableClockSound)

}  // namespace fivedays
