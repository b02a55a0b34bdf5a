#include "player/slowmotion.hpp"

#include "platform/time/time.hpp"

namespace fivedays {

void SlowMotion::awake() { time().timeScale = kTimeScale; }

FIVEDAYS_REGISTER(SlowMotion)

}  // namespace fivedays
