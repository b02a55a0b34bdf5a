#include "daycycle/playerdead.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(playerDead, platform::Behaviour) {
    d.field("endSceneRunning", &playerDead::endSceneRunning);
}

}  // namespace fivedays
