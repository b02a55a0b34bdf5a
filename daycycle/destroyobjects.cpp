#include "daycycle/destroyobjects.hpp"

namespace fivedays {

void destroyObjects::awake() {
    startSequence(destroyLater());
}

platform::Sequence destroyObjects::destroyLater() {
    co_await platform::wait(timer);
    destroy(gameObject());
}

FIVEDAYS_REGISTER(destroyObjects)

}  // namespace fivedays
