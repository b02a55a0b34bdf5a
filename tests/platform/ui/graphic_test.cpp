/*
 * Checks what UI graphics put into the draw list and how their fades move over time. Fades act on
 * a multiplier kept apart from the graphic's own colour and advance with world.frame, so tests
 * step frames and compare the multiplier with a hand-computed value. Other tests arrange images,
 * groups, canvases and text, then read the resulting list for order, rectangle, texture and final
 * colour. Frame times matter throughout, because a single frame is capped at a third of a second.
 */
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

using Graphics = fixtures::UiWorld;

// Gives null both for an index past the end and for an item that is not a quad. The pointer leads
// into the list, so the list must be kept in a variable while the quad is in use.
const DrawQuad* quadAt(const DrawList& list, size_t i) {
    return i < list.size() ? std::get_if<DrawQuad>(&list[i]) : nullptr;
}

TEST_F(Graphics, alpha_fade_reaches_its_target_after_the_duration_in_scaled_time) {
    Image& img = image("overlay", 0, 0, 100, 100);
    img.crossFadeAlpha(0, 1.0f, false);
    world.frame(0.25f);
    EXPECT_NEAR(img.fadeAlpha(), 0.75f, 1e-4f);
    world.time().timeScale = 0;
    world.frame(0.25f);
    EXPECT_NEAR(img.fadeAlpha(), 0.75f, 1e-4f) << "a paused game holds a scaled fade";
    world.time().timeScale = 0.5f;
    world.frame(0.25f);
    // At half speed the 0.25 s frame counts as 0.125 s: 0.75 - 0.125 = 0.625.
    EXPECT_NEAR(img.fadeAlpha(), 0.625f, 1e-4f);
    world.time().timeScale = 1;
    // Steps of 0.3 s stay under the frame cap; together 0.9 s, more than the 0.625 s left, so the
    // fade must stop exactly at its target.
    for (int i = 0; i < 3; ++i) world.frame(0.3f);
    EXPECT_EQ(img.fadeAlpha(), 0.0f);
    EXPECT_FALSE(img.isFading());
    EXPECT_EQ(img.color.a, 1.0f) << "a fade drives the multiplier, not the colour";
}

TEST_F(Graphics, fade_that_ignores_the_time_scale_runs_while_the_game_is_paused) {
    Image& img = image("blood", 0, 0, 100, 100);
    // The fade starts from the current multiplier, so the alpha has to be set to 0 first for a
    // fade-in.
    img.setFadeMultiplier({1, 1, 1, 0});
    world.time().timeScale = 0;
    img.crossFadeColor({1, 1, 1, 1}, 2.0f, true, true);
    world.frame(0.25f);
    world.frame(0.25f);
    // Two frames of 0.25 s out of 2 s give a quarter of the way.
    EXPECT_NEAR(img.fadeAlpha(), 0.25f, 1e-4f);
    world.frame(0.5f);  // the real frame time is capped at 1/3 s like every other clock
    EXPECT_NEAR(img.fadeAlpha(), 0.25f + 1.0f / 6.0f, 1e-4f);
}

TEST_F(Graphics, fade_issued_every_frame_closes_in_gradually_from_the_current_value) {
    // The game's "cross-fade to 0 over 0.8 s each frame, then act once below 0.1" relies on each
    // call restarting from where the previous one got to.
    Image& img = image("overlay", 0, 0, 100, 100);
    int framesBelow = -1;
    // The upper bound ends the loop if the fade never gets below the threshold; framesBelow then
    // stays -1 and the check fails.
    for (int frame = 1; frame <= 200 && framesBelow < 0; ++frame) {
        img.crossFadeAlpha(0, 0.8f, false);
        world.frame(0.02f);
        if (img.fadeAlpha() < 0.1f) framesBelow = frame;
    }
    // Each frame keeps (1 - 0.02 / 0.8) of the alpha: 0.975^n < 0.1 first at n = 91.
    EXPECT_EQ(framesBelow, 91);
}

TEST_F(Graphics, colour_fade_can_leave_alpha_alone_and_alpha_fade_leaves_colour) {
    Image& img = image("tint", 0, 0, 100, 100);
    img.crossFadeColor({0, 0, 0, 0}, 1.0f, false, false);
    world.frame(0.25f);
    img.crossFadeAlpha(0.5f, 0.25f, false);  // replaces the colour fade where it got to
    world.frame(0.25f);
    // The red channel keeps the 0.75 reached when the alpha fade took over; had the colour fade
    // gone on, it would be 0.5 by now.
    EXPECT_NEAR(img.fadeMultiplier().r, 0.75f, 1e-4f);
    EXPECT_NEAR(img.fadeAlpha(), 0.5f, 1e-4f);
}

TEST_F(Graphics, fade_on_a_hidden_object_completes_at_once_and_hiding_stops_a_running_one) {
    Image& img = image("overlay", 0, 0, 100, 100);
    img.gameObject().setActive(false);
    // The object is inactive, so the five seconds are skipped and the target applies without a
    // frame.
    img.crossFadeAlpha(0.2f, 5.0f, false);
    EXPECT_EQ(img.fadeAlpha(), 0.2f);
    img.gameObject().setActive(true);
    img.crossFadeAlpha(1, 1.0f, false);
    world.frame(0.25f);
    img.gameObject().setActive(false);
    world.frame(0.25f);
    img.gameObject().setActive(true);
    world.frame(0.25f);
    // A quarter of the way from 0.2 to 1 is 0.2 + 0.8 * 0.25 = 0.4. Neither the hidden frame nor
    // the one after reactivation moves it, so hiding dropped the fade for good.
    EXPECT_NEAR(img.fadeAlpha(), 0.4f, 1e-4f);
}

TEST_F(Graphics, fade_issued_while_a_scene_is_still_waking_runs_over_its_duration) {
    // A component early in the scene file fades an overlay that comes later and is not woken yet.
    world.suspendWaking();
    GameObject& overlay = world.createDetached("blackScreenTexture", &canvasObject.transform(), false);
    Image& img = overlay.addComponent<Image>();
    // Not yet woken is not the same as hidden: this fade must not jump to its target, or the
    // overlay would vanish without a transition.
    img.crossFadeAlpha(0, 1.0f, false);
    world.resumeWaking();
    world.wakeTree(overlay);
    world.frame(0.25f);
    EXPECT_NEAR(img.fadeAlpha(), 0.75f, 1e-4f);
}

TEST_F(Graphics, drawn_colour_multiplies_colour_fade_and_every_group_alpha) {
    GameObject& panel = widget("panel", 0, 0, 400, 400);
    panel.addComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = widget("inner", 0, 0, 200, 200, &panel);
    auto& innerGroup = inner.addComponent<CanvasGroup>();
    innerGroup.alpha = 3.0f;  // kept within 0..1
    EXPECT_EQ(static_cast<float>(innerGroup.alpha), 1.0f);
    // Starts from the clamped 1.0, not the assigned 3.0, and so leaves 0.5.
    innerGroup.alpha -= 0.5f;
    Image& img = image("img", 10, 20, 30, 40, &inner);
    img.color = {1, 0.5f, 1, 0.8f};
    img.setFadeAlpha(0.5f);
    DrawList list = ui.drawList();
    ASSERT_EQ(list.size(), 1u);
    const DrawQuad* q = quadAt(list, 0);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->rect, (ScreenRect{10, 20, 30, 40}));
    // Colour 0.8, fade 0.5, inner group 0.5 and panel group 0.5 multiply to 0.1.
    EXPECT_NEAR(q->color.a, 0.8f * 0.5f * 0.5f * 0.5f, 1e-6f);
    EXPECT_EQ(q->color.g, 0.5f);
    inner.getComponent<CanvasGroup>()->setEnabled(false);
    // A disabled group drops out of the product, which doubles the alpha to 0.2.
    EXPECT_NEAR(std::get<DrawQuad>(ui.drawList()[0]).color.a, 0.8f * 0.5f * 0.5f, 1e-6f);
    img.setFadeAlpha(0);
    EXPECT_TRUE(ui.drawList().empty()) << "invisible graphics are left out";
}

TEST_F(Graphics, fill_amount_is_clamped_and_crops_a_filled_image) {
    Image& bar = image("bar", 100, 100, 200, 20);
    bar.sprite.name = "lockpickBar";
    bar.imageType = ImageType::Filled;
    bar.fillAmount = -0.5f;
    EXPECT_EQ(static_cast<float>(bar.fillAmount), 0.0f);
    // With nothing filled, no quad is emitted at all.
    EXPECT_TRUE(ui.drawList().empty());
    bar.fillAmount += 0.25f;
    DrawList quarter = ui.drawList();
    const DrawQuad* q = quadAt(quarter, 0);
    ASSERT_TRUE(q);
    // A quarter of the 200 wide bar is 50. The texture range shrinks to 0.25 along with it, so the
    // picture is cropped and not squeezed.
    EXPECT_EQ(q->rect, (ScreenRect{100, 100, 50, 20}));
    EXPECT_EQ(q->uv, Vec4(0, 0, 0.25f, 1));
    EXPECT_EQ(q->texture, "lockpickBar");
    bar.fillAmount = 7;
    bar.fillMethod = FillMethod::Radial360;
    DrawList list = ui.drawList();
    ASSERT_TRUE(quadAt(list, 0));
    EXPECT_TRUE(quadAt(list, 0)->radial);
    EXPECT_EQ(quadAt(list, 0)->radialFill, 1.0f);
}

// The canvases are made out of order on purpose: "Bottom" comes last but its sort order of -1
// draws it first. Within a canvas a parent comes before its child, so the child lies on top.
TEST_F(Graphics, draw_order_follows_canvas_sort_order_then_hierarchy) {
    GameObject& top = makeCanvas("Top", 5);
    image("on top", 0, 0, 10, 10, &top).sprite.name = "c";
    GameObject& parent = widget("parent", 0, 0, 10, 10);
    parent.addComponent<Image>().sprite.name = "a";
    image("child", 0, 0, 10, 10, &parent).sprite.name = "b";
    makeCanvas("Bottom", -1);
    image("below", 0, 0, 10, 10, world.find("Bottom")).sprite.name = "z";
    std::vector<std::string> order;
    for (const DrawItem& item : ui.drawList()) order.emplace_back(std::get<DrawQuad>(item).texture);
    EXPECT_EQ(order, (std::vector<std::string>{"z", "a", "b", "c"}));
}

TEST_F(Graphics, text_scales_with_the_canvas_and_labels_last_one_frame_from_the_top_left) {
    auto& caption = widget("caption", 0, 0, 100, 20).addComponent<Text>();
    caption.text = "Day 1";
    caption.fontSize = 20;
    ui.setScreenSize({2560, 1440});
    Gui::label(world, {0, 0, 2560, 28}, "16.7 ms (60 fps)", {28, {0, 0, 0.5f, 1}});
    DrawList list = ui.drawList();
    ASSERT_EQ(list.size(), 2u);
    // A 2560x1440 screen doubles the canvas units, so size 20 becomes 40.
    EXPECT_EQ(std::get<DrawText>(list[0]).fontSize, 40.0f);
    const auto& label = std::get<DrawText>(list[1]);
    // The label is given from the top left in pixels, while draw rectangles count from the bottom:
    // 1440 - 0 - 28 = 1412. Its size is not scaled with the canvas.
    EXPECT_EQ(label.rect, (ScreenRect{0, 1412, 2560, 28}));
    EXPECT_EQ(label.text, "16.7 ms (60 fps)");
    frames();
    // Only the caption is left; a label has to be issued again for each frame.
    EXPECT_EQ(ui.drawList().size(), 1u);
}

}  // namespace
