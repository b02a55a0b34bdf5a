#include "player/camerafollowexample.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(CameraFollowExample)

}  // namespace fivedays
