/*
 * Applies the two panel lists in a fixed order, hide before show, so a panel named in both ends up
 * active.
 */
#include "menu/panelswitch.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void panelSwitch::Switch() {
    for (auto& panel : hide) panel->setActive(false);
    for (auto& panel : show) panel->setActive(true);
}

FIVEDAYS_DESCRIBE(panelSwitch, platform::Behaviour) {
    d.field("show", &panelSwitch::show).field("hide", &panelSwitch::hide).method("Switch", &panelSwitch::Switch);
}

}  // namespace fivedays
