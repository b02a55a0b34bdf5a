#include "weapons/checkslingshot.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

// Loading a stone into the slingshot (its clip, sound and fire button) comes with the weapons.
void CheckSlingshot::reloadPickup() {}

FIVEDAYS_DESCRIBE(CheckSlingshot, platform::Behaviour) {
    d.field("HowMuchStones", &CheckSlingshot::HowMuchStones).method("reloadPickup", &CheckSlingshot::reloadPickup);
}

}  // namespace fivedays
