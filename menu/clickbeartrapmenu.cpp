/*
 * Makes the bear trap a one-way switch: awake hooks the button to TaskOnClick, which swaps the
 * open figure for the closed one.
 */
#include "menu/clickbeartrapmenu.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void clickBeartrapMenu::awake() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void clickBeartrapMenu::TaskOnClick() {
    // Nothing in this class clears beartrapOK, so later taps end here and the trap stays shut.
    if (beartrapOK) return;
    beartrapOK = true;
    beartrapClose->setActive(true);
    beartrapOpen->setActive(false);
}

FIVEDAYS_DESCRIBE(clickBeartrapMenu, platform::Behaviour) {
    d.field("beartrapOpen", &clickBeartrapMenu::beartrapOpen)
        .field("beartrapClose", &clickBeartrapMenu::beartrapClose)
        .field("beartrapOK", &clickBeartrapMenu::beartrapOK)
        .field("btn1", &clickBeartrapMenu::btn1)
        .method("TaskOnClick", &clickBeartrapMenu::TaskOnClick);
}

}  // namespace fivedays
