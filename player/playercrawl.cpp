#include "player/playercrawl.hpp"

namespace fivedays {

void playerCrawl::standUp() {}

FIVEDAYS_REGISTER(playerCrawl)

}  // namespace fivedays
