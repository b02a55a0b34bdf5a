/*
 * Turns a finger on the stick's background into a direction of length 0 to 1 and moves the knob to
 * match. Press, drag and re-enabling under a held finger share one path through onDrag, while
 * lifting goes through resetJoystick.
 */
#include "player/newjoystickscript.hpp"

#include "platform/scene/describe.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace fivedays {

using platform::Vec2;
namespace ui = platform::ui;

void NewJoystickScript::awake() {
    bgImage = getComponent<ui::Image>();
    if (transform().childCount() > 0) joystickImage = transform().child(0)->gameObject().getComponent<ui::Image>();
    inputDir = Vec2(0);
}

void NewJoystickScript::onEnable() {
    // No finger was down when the stick was hidden, so there is nothing to pick up.
    if (finger_ < 0) return;
    // The finger may have lifted while the stick was hidden (no pointer-up reaches a hidden widget).
    auto at = world().system<ui::UiSystem>().heldOn(finger_, gameObject());
    if (!at) {
        finger_ = -1;
        return;
    }
    // onDrag reads only the position, so this stands in for a real drag event.
    ui::PointerEventData e;
    e.pointerId = finger_;
    e.position = *at;
    onDrag(e);
}

void NewJoystickScript::onPointerDown(const ui::PointerEventData& e) {
    finger_ = e.pointerId;
    onDrag(e);
}

void NewJoystickScript::onPointerUp(const ui::PointerEventData&) {
    finger_ = -1;
    resetJoystick();
}

void NewJoystickScript::onDrag(const ui::PointerEventData& e) {
    auto* background = bgImage->getComponent<ui::RectTransform>();
    if (!background) return;
    auto local = ui::screenPointToLocalPointInRectangle(*background, e.position);
    if (!local) return;
    const Vec2 size = background->size();
    // On a 200 by 200 background a finger at (50, -20) gives (0.25, -0.1), and with offset 2 the
    // knob sits at (25, -10).
    inputDir = *local / size;
    // Only longer values are shortened, so a light push keeps its strength.
    if (glm::length(inputDir) > 1.0f) inputDir = glm::normalize(inputDir);
    placeKnob(inputDir * size / offset);
}

void NewJoystickScript::resetJoystick() {
    inputDir = Vec2(0);
    placeKnob(Vec2(0));
}

void NewJoystickScript::placeKnob(Vec2 at) {
    if (auto* knob = joystickImage ? joystickImage->getComponent<ui::RectTransform>() : nullptr)
        knob->anchoredPosition = at;
}

FIVEDAYS_DESCRIBE(NewJoystickScript, platform::Behaviour) {
    d.field("offset", &NewJoystickScript::offset).method("resetJoystick", &NewJoystickScript::resetJoystick);
}

}  // namespace fivedays
