/*
 * Fires onClick for a finger's click and a call from code alike, while the button is interactable.
 */
#include "platform/ui/button.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

void Button::click() {
    if (isInteractable()) onClick.invoke(*this, "onClick");
}

FIVEDAYS_DESCRIBE(Button, Selectable) {
    d.field("onClick", &Button::onClick);
}

}  // namespace platform::ui
