#include <gtest/gtest.h>

#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

using Layout = fixtures::UiWorld;

TEST(CanvasScale, scale_factor_blends_width_and_height_in_log_space) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},         // the reference resolution itself
        {{2560, 1440}, 0.5f, 2.0f},        // same shape, twice as large
        {{2560, 720}, 0.0f, 2.0f},         // matching the width only
        {{2560, 720}, 1.0f, 1.0f},         // matching the height only
        {{2560, 720}, 0.5f, 1.41421356f},  // halfway in log space: sqrt(2 * 1)
        {{1920, 1080}, 0.7f, 1.5f},
    };
    World world;
    Canvas& canvas = world.createObject("c").addComponent<Canvas>();
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    canvas.scaleWithScreenSize = false;
    EXPECT_EQ(canvas.scaleFactor(Vec2(2560, 1440)), 1.0f);
}

TEST_F(Layout, anchors_pivot_and_size_place_a_rectangle_in_its_parent) {
    GameObject& panel = widget("panel", 100, 50, 400, 200);
    auto& rt = world.createObject("child", &panel.transform()).addComponent<RectTransform>();
    // Stretch over the right half of the panel, 10 units in from top and bottom.
    rt.anchorMin = {0.5f, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, -20};
    rt.pivot = {0.5f, 0.5f};
    EXPECT_EQ(rt.screenRect(), (ScreenRect{300, 60, 200, 180}));
    // A fixed-size rectangle pinned to the parent's top-right corner by its own top-right corner.
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {50, 30};
    rt.anchoredPosition = {-5, -5};
    EXPECT_EQ(rt.screenRect(), (ScreenRect{445, 215, 50, 30}));
    EXPECT_EQ(rt.size(), Vec2(50, 30));
}

TEST_F(Layout, a_larger_screen_scales_the_canvas_and_keeps_proportions) {
    auto& rt = *widget("w", 0, 0, 0, 0).getComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 0};  // bottom-right corner
    rt.pivot = {1, 0};
    rt.anchoredPosition = {-20, 20};
    rt.sizeDelta = {100, 50};
    ui.setScreenSize({2560, 1440});
    EXPECT_EQ(rt.screenRect(), (ScreenRect{2320, 40, 200, 100}));
    EXPECT_EQ(rt.size(), Vec2(100, 50));  // canvas units do not change
    EXPECT_EQ(rt.canvasRect(), (ScreenRect{1160, 20, 100, 50}));
}

TEST_F(Layout, screen_point_becomes_a_point_around_the_pivot_in_canvas_units) {
    auto& rt = *widget("stick", 100, 100, 200, 200).getComponent<RectTransform>();
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {200, 200};  // centre at (200, 200)
    ui.setScreenSize({2560, 1440});    // scale 2: the centre is at pixel (400, 400)
    auto local = screenPointToLocalPointInRectangle(rt, {500, 300});
    ASSERT_TRUE(local);
    EXPECT_EQ(*local, Vec2(50, -50));
    rt.sizeDelta = {0, 200};
    EXPECT_FALSE(screenPointToLocalPointInRectangle(rt, {500, 300}));
    auto& loose = world.createObject("no canvas").addComponent<RectTransform>();
    EXPECT_FALSE(screenPointToLocalPointInRectangle(loose, {1, 1}));
}

TEST_F(Layout, screen_size_defaults_to_720p_and_ignores_empty_sizes) {
    EXPECT_EQ(Screen::width(world), 1280);
    EXPECT_EQ(Screen::height(world), 720);
    ui.setScreenSize({0, 100});
    EXPECT_EQ(ui.screenSize(), Vec2(1280, 720));
    ui.setScreenSize({1080, 2340});
    EXPECT_EQ(Screen::height(world), 2340);
}

}  // namespace
