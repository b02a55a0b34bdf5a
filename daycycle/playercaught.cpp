#include "daycycle/playercaught.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(playerCaught, platform::Behaviour) {
    d.field("playerFallDead", &playerCaught::playerFallDead);
}

}  // namespace fivedays
