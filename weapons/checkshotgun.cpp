/*
 * Registers the shell count by name; kMostShells is not applied here.
 */
#include "weapons/checkshotgun.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(checkShotgun, platform::Behaviour) {
    d.field("HowMuchAmmo", &checkShotgun::HowMuchAmmo);
}

}  // namespace fivedays
