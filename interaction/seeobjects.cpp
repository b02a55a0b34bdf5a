/*
 * Registers the click listener in awake(); handHolder is first followed when a click comes, so its
 * PickUpSystem is not needed before then.
 */
#include "interaction/seeobjects.hpp"

#include "interaction/pickupsystem.hpp"
#include "platform/scene/describe.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

void SeeObjects::awake() {
    btn1->require<platform::ui::Button>().onClick.addListener(
        *this, [this] { handHolder->require<PickUpSystem>().pickUp = true; });
}

FIVEDAYS_DESCRIBE(SeeObjects, platform::Behaviour) {
    d.field("handHolder", &SeeObjects::handHolder).field("btn1", &SeeObjects::btn1);
}

}  // namespace fivedays
