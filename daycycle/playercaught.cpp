#include "daycycle/playercaught.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(playerCaught)

}  // namespace fivedays
