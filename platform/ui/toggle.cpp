/*
 * A click on an interactive toggle goes through setIsOn, which stores the state and updates the
 * check mark before it notifies, so listeners read the new state.
 */
#include "platform/ui/toggle.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    showState();
    onValueChanged.invoke(*this, "onValueChanged", isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    showState();
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn);
}

void Toggle::showState() {
    // Only the multiplier's alpha is written, so the mark keeps its own colour.
    if (Graphic* mark = graphic.get()) mark->setFadeAlpha(isOn ? 1.0f : 0.0f);
}

FIVEDAYS_DESCRIBE(Toggle, Selectable) {
    d.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic, optional)
        .field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace platform::ui
