/*
 * Exercises the toggle, slider and drop-down, built in code. Listeners record what the widgets
 * report, and the shared rule is that they hear a value when it changes, whether a finger or a
 * setter caused it, while the WithoutNotify setters stay silent. The first three tests send a run
 * of calls and touches and compare the whole record, so a step that should be silent would show up
 * as an extra entry. The last one checks where an open list is placed and drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/dropdown.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

using Widgets = fixtures::UiWorld;

TEST_F(Widgets, toggle_notifies_only_when_its_state_changes) {
    GameObject& obj = widget("musicToggle", 0, 0, 100, 100);
    obj.addComponent<Image>();
    Toggle& toggle = obj.addComponent<Toggle>();
    Image& mark = image("Checkmark", 0, 0, 100, 100, &obj);
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.addListener([&](bool on) { heard.push_back(on); });

    toggle.setIsOn(false);              // already off
    toggle.setIsOnWithoutNotify(true);  // shows a state
    EXPECT_EQ(mark.fadeAlpha(), 1.0f);
    toggle.setIsOn(true);  // already on
    // The check mark covers the whole toggle, so this tap lands on the child and still has to
    // reach its parent. It turns the toggle off and the call after it turns it on: the two entries
    // in heard.
    tap(0, {50, 50});      // a finger flips it
    toggle.setIsOn(true);
    toggle.interactable = false;
    tap(0, {50, 50});  // ignored
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle.isOn);
    toggle.isOn = false;  // written directly: the check mark follows within the frame
    frames();
    EXPECT_EQ(mark.fadeAlpha(), 0.0f);
}

TEST_F(Widgets, slider_keeps_its_value_in_range_and_notifies_on_change_only) {
    GameObject& obj = widget("SensitivitySlider", 100, 100, 400, 40);
    obj.addComponent<Image>();
    Slider& slider = obj.addComponent<Slider>();
    slider.minValue = 50;
    slider.maxValue = 250;
    slider.setValueWithoutNotify(150);
    GameObject& fill = widget("Fill", 0, 0, 0, 0, &obj);
    slider.fillRect = fill.getComponent<RectTransform>();
    std::vector<float> heard;
    slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });

    struct Case {
        float set;
        bool whole;
        float expected;
    };
    // The rows run in order and each starts from the value the last one left. 400 becomes 250 and
    // is heard, so 250 after it is silent.
    const Case cases[] = {
        {150, false, 150},                                                // unchanged: silent
        {400, false, 250},                                                // clamped to the maximum
        {250, false, 250},                                                // clamped value unchanged: silent
        {-3, false, 50},   {150.9f, false, 150.9f}, {100.6f, true, 101},  // whole numbers round
    };
    for (const Case& c : cases) {
        slider.wholeNumbers = c.whole;
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value, c.expected) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{250, 50, 150.9f, 101}));
    // The fill's right anchor is the value's share of the range: (101 - 50) / (250 - 50) = 51 /
    // 200.
    EXPECT_NEAR(fill.getComponent<RectTransform>()->anchorMax.x, 51.0f / 200.0f, 1e-6f);

    heard.clear();
    slider.wholeNumbers = false;
    // x 200 is a quarter of the 400-pixel track, giving 50 + 0.25 * 200 = 100; x 400 gives 200,
    // and x 900 is held at 250. Each change is heard separately although one frame covers them
    // all.
    ui.pointerDown(0, {200, 120});  // a quarter of the way along
    ui.pointerMove(0, {400, 120});  // three quarters
    ui.pointerMove(0, {900, 120});  // beyond the end
    ui.pointerUp(0, {900, 120});
    frames();
    EXPECT_EQ(heard, (std::vector<float>{100, 200, 250}));
}

TEST_F(Widgets, dropdown_picks_an_option_from_its_open_list) {
    GameObject& obj = widget("KrollaGrampsBoth", 500, 400, 300, 50);
    obj.addComponent<Image>();
    Dropdown& dropdown = obj.addComponent<Dropdown>();
    dropdown.options = {"Both", "Krolla", "Grandpa"};
    auto& caption = widget("Label", 0, 0, 300, 50, &obj).addComponent<Text>();
    dropdown.captionText = &caption;
    std::vector<int> heard;
    dropdown.onValueChanged.addListener([&](int v) { heard.push_back(v); });

    // The clamp in setValue(9) gives index 2, the first entry in heard. The silent change to 1
    // matters later: it makes picking row 0 a real change, the second entry.
    dropdown.setValue(0);  // unchanged
    dropdown.setValue(9);  // clamped to the last option
    dropdown.setValueWithoutNotify(1);
    EXPECT_EQ(caption.text, "Krolla");

    tap(0, {600, 420});
    ASSERT_TRUE(dropdown.isExpanded());
    std::vector<ScreenRect> rows = dropdown.optionRects();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ScreenRect{500, 350, 300, 50}));  // right under the drop-down
    tap(0, rows[0].center());
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value, 0);

    tap(0, {600, 420});
    tap(0, {10, 10});  // outside: closes without a change
    EXPECT_FALSE(dropdown.isExpanded());
    dropdown.interactable = false;
    tap(0, {600, 420});
    EXPECT_FALSE(dropdown.isExpanded()) << "a locked drop-down does not open";
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption.text, "Both");
}

TEST_F(Widgets, open_dropdown_list_is_drawn_over_everything_and_opens_upwards_at_the_bottom) {
    GameObject& obj = widget("dd", 0, 10, 200, 40);
    obj.addComponent<Image>();
    Dropdown& dropdown = obj.addComponent<Dropdown>();
    dropdown.options = {"Easy", "Normal"};
    dropdown.show();
    std::vector<ScreenRect> rows = dropdown.optionRects();
    // Two rows of 40 do not fit below a widget whose bottom is at y 10, so the list stands on its
    // top edge, 10 + 40 = 50. The first option is still the uppermost, at 50 + 40 = 90.
    EXPECT_EQ(rows[0], (ScreenRect{0, 90, 200, 40}));
    EXPECT_EQ(rows[1], (ScreenRect{0, 50, 200, 40}));
    DrawList list = ui.drawList();
    ASSERT_EQ(list.size(), 5u);  // the drop-down, then a row and its text per option
    EXPECT_EQ(std::get<DrawText>(list[4]).text, "Normal");
}

}  // namespace
