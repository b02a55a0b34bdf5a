#include "daycycle/balloonfillcontroller.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(BalloonFillController, platform::Behaviour) {
    d.field("playerInBalloon", &BalloonFillController::playerInBalloon);
}

}  // namespace fivedays
