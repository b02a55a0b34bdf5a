/*
 * Gives the scene description the hiding flag under its own name.
 */
#include "enemies/aifollow.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(AIfollow, platform::Behaviour) {
    d.field("playerHiding", &AIfollow::playerHiding);
}

}  // namespace fivedays
