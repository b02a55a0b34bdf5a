#include "player/newjoystickscript.hpp"

namespace fivedays {

void NewJoystickScript::resetJoystick() {}

FIVEDAYS_REGISTER(NewJoystickScript)

}  // namespace fivedays
