/*
 * Drives a touch pad with raw pointer events and reads it back as axis values, both from the pad
 * and through Input::axis. The pad adds up one finger's movement during a frame, and the sum is
 * read after frames() has run, so each check belongs to the drag of the frame just before it.
 */
#include "platform/ui/touch_pad.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

class TouchPadAxes : public fixtures::UiWorld {
protected:
    // Built while the fixture is constructed; this works because the base class has already made
    // the world and canvas that widget() needs.
    TouchPad& pad = makePad();
    TouchPad& makePad() {
        GameObject& obj = widget("CNThrowableTouchpad", 640, 0, 640, 720);
        auto& p = obj.addComponent<TouchPad>();
        p.unitsPerPixel = 0.1f;
        return p;
    }
    Vec2 axes() const { return {pad.getAxis("Horizontal"), pad.getAxis("Vertical")}; }
};

TEST_F(TouchPadAxes, axes_report_this_frames_drag_and_fall_to_zero_when_the_finger_rests) {
    ui.pointerDown(0, {700, 100});
    frames();
    EXPECT_EQ(axes(), Vec2(0, 0)) << "pressing is not moving";
    // From x 700 to 730 and y 100 to 105 is 30 and 5 pixels, which at 0.1 per pixel gives 3 and
    // 0.5.
    ui.pointerMove(0, {710, 95});
    ui.pointerMove(0, {730, 105});  // two moves in one frame add up
    frames();
    EXPECT_EQ(axes(), Vec2(3, 0.5f));
    EXPECT_EQ(Input::axis(world, "Horizontal"), 3.0f);
    EXPECT_EQ(Input::axis(world, "Vertical"), 0.5f);
    EXPECT_EQ(Input::axis(world, "Mouse X"), 0.0f);
    frames();
    EXPECT_EQ(axes(), Vec2(0, 0)) << "a resting finger gives nothing";
    ui.pointerMove(0, {720, 105});
    ui.pointerUp(0, {720, 105});
    frames();
    EXPECT_EQ(axes(), Vec2(-1, 0)) << "the last movement before lifting still counts";
    frames();
    EXPECT_EQ(axes(), Vec2(0, 0));
    EXPECT_FALSE(pad.isTouching());
}

TEST_F(TouchPadAxes, the_first_finger_owns_the_pad_and_a_drag_is_the_same_on_any_screen) {
    ui.pointerDown(4, {700, 100});
    ui.pointerDown(5, {900, 100});
    ui.pointerMove(5, {950, 100});  // the second finger is ignored
    ui.pointerMove(4, {740, 100});
    frames();
    EXPECT_EQ(axes(), Vec2(4, 0));

    ui.pointerUp(4, {740, 100});
    ui.pointerUp(5, {950, 100});
    // The canvas scale is now 2, so the 80-pixel drag below is 40 canvas units, and 40 * 0.1 is
    // again 4.
    ui.setScreenSize({2560, 1440});  // the pad is twice as large in pixels
    ui.pointerDown(1, {1400, 200});
    ui.pointerMove(1, {1480, 200});
    frames();
    EXPECT_EQ(axes(), Vec2(4, 0)) << "axis units are per canvas unit, not per device pixel";
}

TEST_F(TouchPadAxes, a_finger_that_starts_elsewhere_or_a_hidden_pad_gives_nothing) {
    ui.pointerDown(0, {100, 100});  // left of the pad
    ui.pointerMove(0, {800, 100});
    frames();
    EXPECT_EQ(axes(), Vec2(0, 0));
    ui.pointerUp(0, {800, 100});
    ui.pointerDown(1, {800, 100});
    frames();
    // The finger stays down through the hiding and showing; a pad that still held it would report
    // (950 - 900) * 0.1 = 5 at the end.
    pad.gameObject().setActive(false);
    ui.pointerMove(1, {900, 100});
    frames();
    EXPECT_EQ(Input::axis(world, "Horizontal"), 0.0f);
    pad.gameObject().setActive(true);
    ui.pointerMove(1, {950, 100});
    frames();
    EXPECT_EQ(axes(), Vec2(0, 0)) << "the pad let go of the finger when it was hidden";
}

}  // namespace
