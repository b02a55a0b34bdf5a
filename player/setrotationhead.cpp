/*
 * Describes a component that adds no fields or methods to its base.
 */
#include "player/setrotationhead.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(SetRotationHead, platform::Behaviour) {}

}  // namespace fivedays
