#include "daycycle/playercaught.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(playerCaught, platform::Behaviour) {
    d.field("playerFallDead", &playerCaught::playerFallDead)
        .field("krollaTakePlayer", &playerCaught::krollaTakePlayer)
        .field("startFOV", &playerCaught::startFOV);
}

}  // namespace fivedays
