/*
 * Makes the nest theft flag available to the scene under its name.
 */
#include "enemies/crowcontrol.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(CrowControl, platform::Behaviour) {
    d.field("playerSteal", &CrowControl::playerSteal);
}

}  // namespace fivedays
