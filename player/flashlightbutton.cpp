#include "player/flashlightbutton.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(FlashlightButton)

}  // namespace fivedays
