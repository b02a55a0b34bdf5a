#include "daycycle/balloonfillcontroller.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(BalloonFillController, platform::Behaviour) {
    d.field("playerInBalloon", &BalloonFillController::playerInBalloon)
        .field("isFilling", &BalloonFillController::isFilling)
        .method("StartFilling", &BalloonFillController::StartFilling)
        .method("StopFilling", &BalloonFillController::StopFilling);
}

}  // namespace fivedays
