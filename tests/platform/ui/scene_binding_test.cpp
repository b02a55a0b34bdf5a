/*
 * Loads scenes from JSON text and checks that widgets reach the game methods named there, with the
 * right arguments and in the right order. The fixture writes the scenes to a scratch folder; a
 * test loads one into a World, drives the UiSystem with clicks and pointer events, runs a frame
 * and reads the call log kept by MenuHandlers. A bad field value must stop the load with a
 * SceneError. The last test builds its objects in code and follows a binding through
 * instantiate().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/describe.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/touch_pad.hpp"
#include "tests/support/scratch_assets.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

// A game component whose methods the scene binds to widget events.
class MenuHandlers : public Behaviour {
public:
    std::vector<std::string> calls;
    void TaskOnClick() { calls.push_back("TaskOnClick"); }
    void SetDifficulty(int level) { calls.push_back("SetDifficulty " + std::to_string(level)); }
    void DragSlider(float value) { calls.push_back("DragSlider " + std::to_string(static_cast<int>(value))); }
    void ToggleValueChanged(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
};
// The strings registered here are what a binding's "method" is matched against, so they must stay
// in step with the scene text.
FIVEDAYS_DESCRIBE(MenuHandlers, Behaviour) {
    d.method("TaskOnClick", &MenuHandlers::TaskOnClick)
        .method("SetDifficulty", &MenuHandlers::SetDifficulty)
        .method("DragSlider", &MenuHandlers::DragSlider)
        .method("ToggleValueChanged", &MenuHandlers::ToggleValueChanged);
}

// The pointer positions in the first test rely on these rectangles. A zero anchor and pivot make
// anchoredPosition the bottom-left corner: Sensitivity covers x 100 to 500 and Music x 600 to 640.
// The touch pad is anchored from half the width to the right edge, x 640 to 1280, so it starts
// where the toggle ends. A binding with an "arg" passes that fixed value; the slider's and
// toggle's have none and pass on the new value.
const char* kScene = R"({ "objects": [
  { "name": "Handlers", "components": [ { "type": "MenuHandlers" } ] },
  { "name": "Canvas", "components": [
      { "type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1 },
      { "type": "RectTransform" } ],
    "children": [
      { "name": "PlayButton", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100, 100], "sizeDelta": [200, 80] },
          { "type": "Image", "color": [1, 0.5, 0, 0.5] },
          { "type": "Button", "onClick": [
              { "target": "Handlers", "component": "MenuHandlers", "method": "TaskOnClick" },
              { "target": "Handlers", "method": "SetDifficulty", "arg": 3 } ] } ],
        "children": [ { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Text", "text": "PLAY", "alignment": "MiddleCenter" } ] } ] },
      { "name": "Sensitivity", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100, 300], "sizeDelta": [400, 40] },
          { "type": "Image" },
          { "type": "Slider", "minValue": 0, "maxValue": 400, "wholeNumbers": true, "value": 900,
            "onValueChanged": [ { "target": "Handlers", "method": "DragSlider" } ] } ] },
      { "name": "Music", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [600, 300], "sizeDelta": [40, 40] },
          { "type": "Image" },
          { "type": "Toggle", "isOn": true,
            "onValueChanged": [ { "target": "Handlers", "method": "ToggleValueChanged" } ] } ] },
      { "name": "HoldButton", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [300, 600], "sizeDelta": [100, 100] },
          { "type": "Image" },
          { "type": "EventTrigger",
            "pointerDown": [ { "target": "Handlers", "method": "ToggleValueChanged", "arg": true } ],
            "pointerUp": [ { "target": "Handlers", "method": "ToggleValueChanged", "arg": false } ] } ] },
      { "name": "CNThrowableTouchpad", "components": [
          { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "TouchPad", "unitsPerPixel": 0.02 } ] }
    ] } ] })";

class SceneBindings : public ::testing::Test {
protected:
    void writeScene(const std::string& name, const std::string& json) {
        assets.write("scenes/" + name + ".json", json);
    }
    // Must be declared before root, which is a reference taken from assets.root() while the
    // members are initialised in order.
    support::ScratchAssets assets{"ui-scene"};
    const std::filesystem::path& root = assets.root();
    void SetUp() override {
        assets.write("scenes/index.json", R"({ "scenes": ["Menu", "Bad"] })");
        writeScene("Menu", kScene);
    }
};

TEST_F(SceneBindings, widgets_from_scene_data_call_their_bound_methods) {
    World world({root, nullptr, 1});
    world.loadSceneNow("Menu");
    UiSystem& ui = world.system<UiSystem>();
    auto& handlers = *world.find("Handlers")->getComponent<MenuHandlers>();
    auto& slider = *world.find("Canvas/Sensitivity")->getComponent<Slider>();
    // The log compared below has no entry for this, so bringing 900 down to 400 did not call
    // DragSlider.
    EXPECT_EQ(slider.value, 400.0f) << "a scene value out of range is brought into it";

    // Button bindings run in list order, which gives TaskOnClick before SetDifficulty 3. The
    // slider press at x 200 is (200 - 100) / 400 = 0.25 of the track, so 0.25 * 400 = 100. The
    // toggle starts on, so one press and release turns it off.
    EXPECT_TRUE(ui.clickByName("PlayButton"));
    ui.pointerDown(0, {200, 320});  // a quarter along the slider
    ui.pointerUp(0, {200, 320});
    ui.pointerDown(0, {620, 320});  // the music toggle
    ui.pointerUp(0, {620, 320});
    world.frame(1.0f / 60);
    EXPECT_EQ(handlers.calls,
              (std::vector<std::string>{"TaskOnClick", "SetDifficulty 3", "DragSlider 100", "Toggle off"}));

    handlers.calls.clear();
    // The EventTrigger's fixed arguments, true and false, let one method tell the press from the
    // release.
    EXPECT_TRUE(ui.pressByName("HoldButton"));
    world.frame(1.0f / 60);
    EXPECT_TRUE(ui.releaseByName("HoldButton"));
    world.frame(1.0f / 60);
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"Toggle on", "Toggle off"}));

    // The press lands on the touch pad, and 50 pixels * 0.02 units per pixel gives exactly 1 on
    // the axis.
    ui.pointerDown(0, {800, 400});
    ui.pointerMove(0, {850, 400});
    world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Input::axis(world, "Horizontal"), 1.0f);

    // A parent is drawn before its child: the button's quad comes first, then its label's text.
    // std::get throws if an entry holds the other kind, which fails the test.
    DrawList list = ui.drawList();
    ASSERT_FALSE(list.empty());
    const auto& play = std::get<DrawQuad>(list[0]);
    EXPECT_EQ(play.texture, "");
    EXPECT_EQ(play.color.g, 0.5f);
    EXPECT_EQ(play.color.a, 0.5f);
    EXPECT_EQ(std::get<DrawText>(list[1]).alignment, TextAnchor::MiddleCenter);
}

TEST_F(SceneBindings, an_unknown_alignment_name_stops_the_load_and_names_the_field) {
    writeScene("Bad", R"({ "objects": [ { "name": "Title", "components": [
        { "type": "Text", "alignment": "Centre" } ] } ] })");
    World world({root, nullptr, 1});
    try {
        world.loadSceneNow("Bad");
        // FAIL() returns from the test, so the catch block below is reached only by an exception
        // from the load.
        FAIL() << "the load should have stopped";
    } catch (const SceneError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'alignment'"), std::string::npos) << what;
        EXPECT_NE(what.find("MiddleCenter"), std::string::npos) << what;
    }
}

}  // namespace

namespace {

TEST(ButtonCopies, a_copy_calls_into_its_own_hierarchy_and_leaves_code_listeners_behind) {
    World world;
    GameObject& crate = world.createObject("Crate");
    auto& handlers = crate.addComponent<MenuHandlers>();
    GameObject& knob = world.createObject("Knob", &crate.transform());
    auto& button = knob.addComponent<Button>();
    // The target lies inside the hierarchy being copied, so the copy's binding has to point at the
    // copied crate. If it kept the old pointer, the click would land in the log of handlers.
    button.onClick.bindings.push_back(MethodBinding{&crate, "MenuHandlers", "TaskOnClick", {}});
    int codeCalls = 0;
    button.onClick.addListener([&] { ++codeCalls; });

    GameObject& copy = world.instantiate(crate);
    auto& copyHandlers = *copy.getComponent<MenuHandlers>();
    copy.transform().find("Knob")->gameObject().getComponent<Button>()->click();
    EXPECT_EQ(copyHandlers.calls, (std::vector<std::string>{"TaskOnClick"}));
    EXPECT_TRUE(handlers.calls.empty());
    EXPECT_EQ(codeCalls, 0);
}

}  // namespace
