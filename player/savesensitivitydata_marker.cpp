/*
 * Exempts its own object from scene unloading on waking, so the object's other components survive
 * too.
 */
#include "player/savesensitivitydata_marker.hpp"

#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void SaveSensitivityData::awake() {
    world().dontDestroyOnLoad(gameObject());
}

FIVEDAYS_DESCRIBE(SaveSensitivityData, platform::Behaviour) {}

}  // namespace fivedays
