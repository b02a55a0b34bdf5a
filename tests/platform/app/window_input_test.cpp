/*
 * Checks how desktop keys, mouse, touches and scripts drive an on-screen touch interface.
 * DesktopControls turns each input into presses and drags on widgets found by name, and the
 * fixture's click counts, stick probe and look pad axes show what arrived. Inputs take effect when
 * frames run, so the tests feed input first and then call frames(). Window positions count y from
 * the top while widgets count it from the bottom, which is why the same button has two different
 * heights here. ScriptedInput feeds the same controls from text, and a recording made by them must
 * replay to the same clicks.
 */
#include "platform/app/window_input.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "../ui/ui_fixture.hpp"
#include "platform/ui/touch_pad.hpp"

using namespace platform;
using namespace platform::ui;
using platform::app::ControlMap;
using platform::app::DesktopControls;
using platform::app::ScriptedInput;

namespace {

// Stands in for the movement stick: remembers where its finger was dragged.
class StickProbe : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    // Keeps its last value after the finger lifts, so only held tells whether the stick is in use.
    Vec2 at{0};
    bool held = false;
    void onPointerDown(const PointerEventData& e) override {
        held = true;
        at = e.position;
    }
    void onDrag(const PointerEventData& e) override { at = e.position; }
    void onPointerUp(const PointerEventData&) override { held = false; }
};

class DesktopKeys : public fixtures::UiWorld {
protected:
    // Buttons stand 120 apart because clicks grows by one per button: the first is at x 100, the
    // fourth (dropObjectButton) at 460. Each is 100 by 60, so that fourth one has its centre at
    // (510, 130), which is (510, 590) in window pixels of a 720 high window.
    DesktopKeys() {
        for (const char* name :
             {"PickUpButton", "OpenDoorButton", "PlayerHukarSigButton", "dropObjectButton", "OptionButton"}) {
            Button& b = button(name, 100.0f + 120.0f * static_cast<float>(clicks.size()), 100, 100, 60);
            clicks[name] = 0;
            b.onClick.addListener([this, n = std::string(name)] { ++clicks[n]; });
        }
        GameObject& stickObject = widget("JoystickParent", 100, 300, 200, 200);
        stickObject.addComponent<Image>();
        stick = &stickObject.addComponent<StickProbe>();
        // Covers the right half of the screen; at 0.1 units per pixel a drag of 30 pixels reads as
        // 3 on the axis.
        pad = &widget("CNThrowableTouchpad", 640, 0, 640, 720).addComponent<TouchPad>();
        pad->unitsPerPixel = 0.1f;
    }
    // Runs frames between down and up, so the press and the release are handled apart.
    void press(const std::string& key) {
        keys.keyDown(key);
        frames();
        keys.keyUp(key);
        frames();
    }

    std::map<std::string, int> clicks;
    StickProbe* stick = nullptr;
    TouchPad* pad = nullptr;
    // Built before the constructor body adds the widgets, so the controls cannot rely on finding
    // them at construction.
    DesktopControls keys{world, ControlMap::defaults()};
};

TEST_F(DesktopKeys, each_key_presses_the_on_screen_button_it_names) {
    struct Case {
        const char* key;
        const char* button;  // "" when no button on screen answers
    };
    const Case cases[] = {
        {"E", "PickUpButton"},
        {"F", "OpenDoorButton"},
        {"C", "PlayerHukarSigButton"},
        {"Left Ctrl", "PlayerHukarSigButton"},
        {"Q", "dropObjectButton"},  // the first of its names that is on screen
        {"Escape", "OptionButton"},
        {"Space", ""},  // no fire button is showing
        {"X", ""},      // not mapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Counts keep growing over the cases, so each case compares with a copy: C and Left Ctrl
        // press the same button and must each add exactly 1.
        auto before = clicks;
        press(c.key);
        EXPECT_EQ(keys.lastPressedButton(), c.button);
        for (auto& [name, count] : clicks) EXPECT_EQ(count - before[name], name == c.button ? 1 : 0) << name;
    }
}

TEST_F(DesktopKeys, a_hidden_button_is_not_pressed_and_a_shown_one_is) {
    GameObject* pickUp = world.find("PickUpButton");
    pickUp->setActive(false);
    press("E");
    EXPECT_EQ(clicks["PickUpButton"], 0);
    EXPECT_EQ(keys.lastPressedButton(), "");
    pickUp->setActive(true);
    press("E");
    EXPECT_EQ(clicks["PickUpButton"], 1);
}

TEST_F(DesktopKeys, wasd_hold_a_finger_on_the_stick_pushed_toward_the_keys) {
    const Vec2 centre{200, 400};
    struct Case {
        std::vector<const char*> held;
        Vec2 direction;
    };
    const Case cases[] = {
        {{"W"}, {0, 1}},  {{"S"}, {0, -1}}, {{"A"}, {-1, 0}}, {{"D"}, {1, 0}}, {{"W", "D"}, glm::normalize(Vec2(1, 1))},
        {{"Up"}, {0, 1}},
    };
    for (const auto& c : cases) {
        for (const char* k : c.held) keys.keyDown(k);
        frames();
        EXPECT_TRUE(stick->held);
        Vec2 offset = stick->at - centre;
        // The stick's area is 200 wide, so a full push is 100 from its centre. W with D keeps that
        // length and gives about 70.7 on each axis.
        EXPECT_NEAR(offset.x, c.direction.x * 100, 1e-3f);
        EXPECT_NEAR(offset.y, c.direction.y * 100, 1e-3f);
        for (const char* k : c.held) keys.keyUp(k);
        frames();
        EXPECT_FALSE(stick->held) << "letting go of every key lifts the finger";
    }
}

TEST_F(DesktopKeys, mouse_drag_and_locked_pointer_turn_into_look_pad_axes) {
    keys.mouseDown({900, 360});  // window pixels, from the top left
    frames();
    // 30 pixels right and 20 up the window, hence 3 and 2 on the axes.
    keys.mouseMove({930, 340});
    frames();
    EXPECT_NEAR(Input::axis(world, "Horizontal"), 3, 1e-4f);
    EXPECT_NEAR(Input::axis(world, "Vertical"), 2, 1e-4f) << "moving up the window is a positive vertical axis";
    frames();
    EXPECT_FLOAT_EQ(Input::axis(world, "Horizontal"), 0) << "a still finger gives nothing the next frame";
    keys.mouseUp({930, 340});
    // A locked pointer reports relative motion (y down); it drags a finger across the pad.
    keys.lookMotion({-50, 10});
    frames();
    EXPECT_NEAR(Input::axis(world, "Horizontal"), -5, 1e-4f);
    EXPECT_NEAR(Input::axis(world, "Vertical"), -1, 1e-4f);
    // Far enough to reach the pad's edge: the finger lifts and starts again from the middle, no jump.
    for (int i = 0; i < 10; ++i) {
        keys.lookMotion({40, 0});
        frames();
        EXPECT_NEAR(Input::axis(world, "Horizontal"), 4, 1e-4f) << i;
    }
}

TEST_F(DesktopKeys, the_interface_scale_follows_a_resized_window) {
    Button& big = button("Big", 0, 0, 1280, 720);
    int clicked = 0;
    big.onClick.addListener([&] { ++clicked; });
    // The window doubles; the canvas keeps its layout, so the far corner is still on the button.
    ui.setScreenSize({2560, 1440});
    EXPECT_FLOAT_EQ(big.gameObject().getComponent<RectTransform>()->screenRect().width, 2560);
    // Beyond the old 1280 width: at the doubled scale this is canvas x 1250, so it hits only if
    // the scale followed the window. Down and up in the same frame must still count as a click.
    keys.mouseDown({2500, 100});
    keys.mouseUp({2500, 100});
    frames();
    EXPECT_EQ(clicked, 1);
}

TEST(ScriptedInput, lines_are_read_with_their_frame_and_bad_ones_named) {
    auto script = ScriptedInput::parse(
        "# a run\n10 key W down\n\n12 key Left Ctrl down\n20 mouse move 1 2\n30 look 5 0\n31 look release\n"
        "40 touch 3 down 10 20\n41 touch 3 up 10 20\n0 screen 800 600\n",
        "run.txt");
    // Comment and blank lines are not commands, and a key name may contain a space, as in Left
    // Ctrl.
    EXPECT_EQ(script.size(), 8u);
    const char* bad[] = {"x key W down",       "3 key W sideways",
                         "3 mouse down 1",     "3 jump",
                         "3 mouse down 1 2 3", "3 look",
                         "3 look 5",           "3 look release now",
                         "3 touch 0 down 1 2", "3 touch 2 wave 1 2",
                         "3 touch 2 down 1",   "3 screen 4 4",
                         "3 screen 800",       "3 mouse down 1e99 2"};
    for (const char* line : bad) {
        try {
            ScriptedInput::parse(std::string("# ok\n") + line, "run.txt");
            ADD_FAILURE() << line;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("run.txt:2"), std::string::npos) << e.what();
        }
    }
}

TEST_F(DesktopKeys, a_script_is_applied_in_frame_order_whatever_order_its_lines_are_in) {
    auto script = ScriptedInput::parse(
        "30 key E down\n31 key E up\n10 key E down\n11 key E up\n"
        "20 key F down\n21 key F up\n-4 key Q down\n",
        "run.txt");
    // Input for a frame is applied before that frame runs, the same order as while recording.
    for (int frame = 0; frame < 40; ++frame) {
        script.apply(frame, keys);
        frames();
    }
    EXPECT_EQ(clicks["PickUpButton"], 2);
    EXPECT_EQ(clicks["OpenDoorButton"], 1);
    EXPECT_EQ(clicks["dropObjectButton"], 0) << "a frame before the run is never reached";
}

TEST_F(DesktopKeys, a_recording_replays_as_a_script_to_the_same_presses) {
    std::ostringstream recording;
    keys.recordTo(&recording);
    // Stamps the inputs that follow with the new frame number, then runs the world on those
    // already given. E goes down under frame 0 and up under frame 1.
    auto step = [&](int frame) {
        keys.setFrame(frame);
        frames();
    };
    keys.setFrame(0);
    keys.keyDown("E");
    step(1);
    keys.keyUp("E");
    keys.keyDown("W");
    step(2);
    keys.lookMotion({7, 0});
    step(3);
    keys.keyUp("W");
    keys.lookReleased();
    keys.touchDown(5, {510, 590});  // the drop button, in window pixels from the top
    step(4);
    keys.touchUp(5, {510, 590});
    keys.mouseDown({390, 590});  // the crouch button
    step(5);
    keys.mouseUp({390, 590});
    step(6);
    // Detached before the replay, so that replayed inputs are not added to the recording.
    keys.recordTo(nullptr);
    const std::map<std::string, int> expected = {{"PickUpButton", 1},
                                                 {"OpenDoorButton", 0},
                                                 {"PlayerHukarSigButton", 1},
                                                 {"dropObjectButton", 1},
                                                 {"OptionButton", 0}};
    // Stops here on a mismatch, since replaying a session that went wrong would prove nothing.
    ASSERT_EQ(clicks, expected) << recording.str();

    for (auto& [name, count] : clicks) count = 0;
    auto script = ScriptedInput::parse(recording.str(), "recording");
    // The last recorded input, the mouse release, falls on frame 5, so eight frames replay
    // everything.
    for (int frame = 0; frame < 8; ++frame) {
        script.apply(frame, keys);
        frames();
    }
    EXPECT_EQ(clicks, expected) << recording.str();
    EXPECT_FALSE(stick->held);
}

// Guards the two copies of the key map: a key changed in the shipped file or in the defaults alone
// fails here.
TEST(ControlMap, the_shipped_file_matches_the_built_in_keys) {
    auto shipped = ControlMap::load(std::string(FIVEDAYS_TEST_DATA) + "/../../assets/input/desktop.json");
    auto builtIn = ControlMap::defaults();
    EXPECT_EQ(shipped.stick, builtIn.stick);
    EXPECT_EQ(shipped.lookPad, builtIn.lookPad);
    EXPECT_EQ(shipped.keys, builtIn.keys);
}

}  // namespace
