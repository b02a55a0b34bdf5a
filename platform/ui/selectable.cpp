/*
 * Keeps a widget's pressed flag and derives its look from it. The pointer handlers just flip the
 * flag; tint turns it into a multiplier that the UiSystem applies when it builds the draw list.
 */
#include "platform/ui/selectable.hpp"

#include "platform/scene/describe.hpp"
#include "platform/ui/canvas_group.hpp"

namespace platform::ui {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupStateOf(gameObject()).interactable;
}

Color Selectable::tint() const {
    // Tested before the pressed state, so a widget locked in mid-press looks locked.
    if (!isInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed_) return {0.78f, 0.78f, 0.78f, 1};
    return {1, 1, 1, 1};
}

void Selectable::onPointerDown(const PointerEventData&) {
    pressed_ = true;
}
void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
}

FIVEDAYS_DESCRIBE_BASE(Selectable, Component) {
    d.field("interactable", &Selectable::interactable).field("targetGraphic", &Selectable::targetGraphic, optional);
}

}  // namespace platform::ui
