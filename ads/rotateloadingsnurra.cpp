/*
 * Multiplying by the frame time keeps the speed independent of frame rate: a 0.05 second frame
 * turns -10 degrees.
 */
#include "ads/rotateloadingsnurra.hpp"

#include "platform/scene/describe.hpp"
#include "platform/scene/transform.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

void RotateLoadingSnurra::update() {
    transform().rotate({0, 0, kDegreesPerSecond * time().deltaTime()});
}

FIVEDAYS_DESCRIBE(RotateLoadingSnurra, platform::Behaviour) {}

}  // namespace fivedays
