#include "interaction/seeobjects.hpp"

#include "daycycle/required.hpp"
#include "interaction/pickupsystem.hpp"
#include "platform/scene/describe.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

void SeeObjects::awake() {
    required<platform::ui::Button>(btn1).onClick.addListener(
        *this, [this] { required<PickUpSystem>(handHolder).pickUp = true; });
}

FIVEDAYS_DESCRIBE(SeeObjects, platform::Behaviour) {
    d.field("handHolder", &SeeObjects::handHolder).field("btn1", &SeeObjects::btn1);
}

}  // namespace fivedays
