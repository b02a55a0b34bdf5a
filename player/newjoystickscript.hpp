#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer.hpp"

namespace fivedays {

// The movement stick, on its background image; the knob is the image of its first child. A finger
// pressed or dragged on it sets inputDir to the finger's offset from the background's pivot as a
// share of the background's size, at most 1 long; lifting the finger re-centres it. The
// controller reads inputDir every physics step.
class NewJoystickScript : public platform::Behaviour,
                          public platform::ui::PointerDownHandler,
                          public platform::ui::DragHandler,
                          public platform::ui::PointerUpHandler {
public:
    platform::Handle<platform::ui::Image> bgImage;
    platform::Handle<platform::ui::Image> joystickImage;
    platform::Vec2 inputDir{0};
    // The knob travels the stick value times the background's size over this.
    float offset = 2;

    void awake() override;
    // Shown again (after a hard landing, say) under a thumb that stayed down: it steers at once.
    void onEnable() override;
    void onPointerDown(const platform::ui::PointerEventData& e) override;
    void onDrag(const platform::ui::PointerEventData& e) override;
    void onPointerUp(const platform::ui::PointerEventData&) override;
    // Re-centres the stick and its knob.
    void resetJoystick();

private:
    void placeKnob(platform::Vec2 at);
    int finger_ = -1;  // the finger that pressed the stick, until it lifts
};

}  // namespace fivedays
