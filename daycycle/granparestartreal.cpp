#include "daycycle/granparestartreal.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(granpaRestartReal)

}  // namespace fivedays
