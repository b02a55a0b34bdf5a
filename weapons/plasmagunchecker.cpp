/*
 * Registers the loaded flag and shot count by name, as two independent fields.
 */
#include "weapons/plasmagunchecker.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(plasmaGunChecker, platform::Behaviour) {
    d.field("plasmaGunLoaded", &plasmaGunChecker::plasmaGunLoaded).field("howManyShot", &plasmaGunChecker::howManyShot);
}

}  // namespace fivedays
