#pragma once
#include <string>
#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/ui/pointer.hpp"

namespace platform::ui {

// The look pad: a finger dragged across its rectangle reports, for each frame, how far it moved
// in that frame as two axes (by default "Horizontal" and "Vertical"). The movement is counted in
// canvas units (reference-resolution pixels), so a drag across the same share of the screen
// gives the same values on every phone, times unitsPerPixel. The first finger that presses the
// pad owns it until it lifts; a hidden pad lets go of its finger. The pad is a target for
// fingers over its whole rectangle, with or without an image.
class TouchPad : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float unitsPerPixel = 0.01f;

    // This frame's value of the named axis; 0 for a name the pad does not have.
    float getAxis(std::string_view axisName) const;
    bool isTouching() const { return finger_ >= 0; }

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onEnable() override;
    void onDisable() override;
    void onObjectDeactivated() override { release(); }
    // A new frame starts: last frame's movement is forgotten.
    void newFrame() { moved_ = Vec2(0); }

private:
    void release();
    int finger_ = -1;
    Vec2 moved_{0};  // canvas units this frame
};

}  // namespace platform::ui
