#include "player/setrotationhead.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(SetRotationHead)

}  // namespace fivedays
