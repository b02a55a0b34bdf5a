#include "player/fpscontrollernew.hpp"

namespace fivedays {

void FPSControllerNEW::resetPlayerMovement() {}

FIVEDAYS_REGISTER(FPSControllerNEW)

}  // namespace fivedays
