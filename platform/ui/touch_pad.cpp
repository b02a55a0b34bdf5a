/*
 * Adds up one finger's drag into a movement per frame. UiSystem clears the total before it routes
 * the frame's queued events here, so several moves in one frame are summed for getAxis.
 */
#include "platform/ui/touch_pad.hpp"

#include "platform/scene/describe.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

float TouchPad::getAxis(std::string_view axisName) const {
    if (axisName == horizontalAxisName) return moved_.x * unitsPerPixel;
    if (axisName == verticalAxisName) return moved_.y * unitsPerPixel;
    return 0;
}

void TouchPad::onPointerDown(const PointerEventData& e) {
    // A negative id means the pad is free; a second finger is ignored while one holds it.
    if (finger_ < 0) finger_ = e.pointerId;
}

void TouchPad::onDrag(const PointerEventData& e) {
    if (e.pointerId != finger_) return;
    auto* rect = getComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // At scale 1.5 a 30 pixel drag counts as 20 units, which 0.01 per unit turns into 0.2.
    moved_ += e.delta / scale;
}

void TouchPad::onPointerUp(const PointerEventData& e) {
    // This frame's movement stays readable until the next frame.
    if (e.pointerId == finger_) finger_ = -1;
}

void TouchPad::onEnable() {
    // Runs on each enable; addTouchPad ignores a pad it already lists.
    world().system<UiSystem>().addTouchPad(*this);
}
void TouchPad::onDisable() {
    release();
}

void TouchPad::release() {
    finger_ = -1;
    moved_ = Vec2(0);
}

FIVEDAYS_DESCRIBE(TouchPad, Component) {
    d.field("horizontalAxisName", &TouchPad::horizontalAxisName)
        .field("verticalAxisName", &TouchPad::verticalAxisName)
        .field("unitsPerPixel", &TouchPad::unitsPerPixel);
}

}  // namespace platform::ui
