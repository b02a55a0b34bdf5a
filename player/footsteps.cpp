#include "player/footsteps.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(Footsteps)

}  // namespace fivedays
