/*
 * Sets the shared time scale once, on waking, rather than every frame.
 */
#include "player/slowmotion.hpp"

#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

void SlowMotion::awake() {
    time().timeScale = kTimeScale;
}

FIVEDAYS_DESCRIBE(SlowMotion, platform::Behaviour) {}

}  // namespace fivedays
