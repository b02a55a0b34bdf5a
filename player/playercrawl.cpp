#include "player/playercrawl.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void playerCrawl::standUp() {}

FIVEDAYS_DESCRIBE(playerCrawl, platform::Behaviour) {
    d.field("playerIsStuck", &playerCrawl::playerIsStuck)
        .field("PlayerHukarSig", &playerCrawl::PlayerHukarSig)
        .method("standUp", &playerCrawl::standUp);
}

}  // namespace fivedays
