/*
 * Registers the generator's two flags and its start operation under their names, on top of what
 * platform::Behaviour describes.
 */
#include "interaction/generatorcontroller.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(generatorController, platform::Behaviour) {
    d.field("cableOK", &generatorController::cableOK)
        .field("generatorOn", &generatorController::generatorOn)
        .method("startGenerator", &generatorController::startGenerator);
}

}  // namespace fivedays
