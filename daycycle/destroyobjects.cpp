/*
 * Starts a single sequence at creation that waits out `timer` and then destroys the object this
 * component sits on.
 */
#include "daycycle/destroyobjects.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void destroyObjects::awake() {
    startSequence(destroyLater());
}

platform::Sequence destroyObjects::destroyLater() {
    co_await platform::wait(timer);
    destroy(gameObject());
}

FIVEDAYS_DESCRIBE(destroyObjects, platform::Behaviour) {
    d.field("timer", &destroyObjects::timer);
}

}  // namespace fivedays
