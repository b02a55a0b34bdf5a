/*
 * Registers the two pedestals' placed and water flags with the component description under their
 * own names; no behaviour is defined here.
 */
#include "interaction/pedistalscontroller.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(PedistalsController, platform::Behaviour) {
    d.field("vas1InPlace", &PedistalsController::vas1InPlace)
        .field("vas2InPlace", &PedistalsController::vas2InPlace)
        .field("vas1Water", &PedistalsController::vas1Water)
        .field("vas2Water", &PedistalsController::vas2Water);
}

}  // namespace fivedays
