#include "daycycle/krollarestartreal.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(krollaRestartReal)

}  // namespace fivedays
