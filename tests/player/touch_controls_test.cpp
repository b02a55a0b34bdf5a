/*
 * Plays simulated fingers on the movement stick, the look pad and the sensitivity slider, and
 * checks the numbers that come out. The fixtures build small object trees in their member
 * initialisers, so the order of the members is the order of construction. A test typically presses
 * or moves a finger, runs frames, and only then reads the result. The sensitivity holder joins the
 * last two groups: the slider's menu writes its value and the camera's look reads it. Settings are
 * the longer-lived copy, checked through the same key that the game mode reads.
 */
#include <gtest/gtest.h>

#include "platform/store/settings.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/touch_pad.hpp"
#include "player/camerafollowexample.hpp"
#include "player/newjoystickscript.hpp"
#include "player/savesensitivitydata.hpp"
#include "player/sensitivityslider.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;
using fivedays::CameraFollowExample;
using fivedays::NewJoystickScript;
using fivedays::saveSensitivityData;

namespace {

// The stick as the game scene lays it out: a 400-pixel finger area ("JoystickParent") around a
// 200-pixel ring (the background, pivot in the middle) with an 80-pixel knob, knob travel divider 2.
class Stick : public fixtures::UiWorld {
protected:
    GameObject& area = widget("JoystickParent", 40, 40, 400, 400);
    // Members are initialised in the order they are declared: makeStick needs area, and knob needs
    // stick, so these lines cannot be swapped.
    NewJoystickScript& stick = makeStick();
    RectTransform& knob = *stick.transform().child(0)->gameObject().getComponent<RectTransform>();
    // The middle of the area: 40 + 400 / 2 = 240 on both axes.
    const Vec2 centre{240, 240};

    NewJoystickScript& makeStick() {
        GameObject& ring = centred("JoystickBackground", area, 200);
        centred("JoystickKnob", ring, 80);
        // The script goes on last, so the ring's image and its knob child exist by the time it
        // first runs.
        return ring.addComponent<NewJoystickScript>();
    }
    // Sets only the size; the place in the middle of the parent rests on the defaults of
    // RectTransform.
    GameObject& centred(const std::string& name, GameObject& parent, float size) {
        GameObject& obj = world.createObject(name, &parent.transform());
        auto& rect = obj.addComponent<RectTransform>();
        rect.sizeDelta = {size, size};
        obj.addComponent<Image>();
        return obj;
    }
};

TEST_F(Stick, a_far_drag_gives_a_unit_push_in_the_fingers_direction_and_the_knob_stops_at_the_ring) {
    ui.pointerDown(0, centre);
    // The offset is 1000 pixels long, far past the ring, so only its direction is left: 600 / 1000
    // = 0.6 and 800 / 1000 = 0.8.
    ui.pointerMove(0, centre + Vec2(600, 800));
    frames();
    EXPECT_NEAR(glm::length(stick.inputDir), 1.0f, 1e-6f);
    EXPECT_NEAR(stick.inputDir.x, 0.6f, 1e-6f);
    EXPECT_NEAR(stick.inputDir.y, 0.8f, 1e-6f);
    // 1 x 200 / 2: the knob's centre sits on the ring's edge, 100 pixels out.
    EXPECT_NEAR(glm::length(knob.anchoredPosition), 100.0f, 1e-4f);
    EXPECT_NEAR(knob.anchoredPosition.x, 60.0f, 1e-4f);
}

TEST_F(Stick, a_short_drag_is_its_share_of_the_ring_and_lifting_the_finger_recentres_at_once) {
    ui.pointerDown(0, centre + Vec2(-50, 20));  // a press acts like a drag
    frames();
    // The drag is divided by the ring's full 200 pixels: -50 / 200 = -0.25 and 20 / 200 = 0.1. The
    // knob then moves -0.25 x 200 / 2 = -25 pixels, half as far as the finger.
    EXPECT_NEAR(stick.inputDir.x, -0.25f, 1e-6f);
    EXPECT_NEAR(stick.inputDir.y, 0.1f, 1e-6f);
    EXPECT_NEAR(knob.anchoredPosition.x, -25.0f, 1e-4f);
    ui.pointerUp(0, centre + Vec2(-50, 20));
    frames();
    EXPECT_EQ(stick.inputDir, Vec2(0));
    EXPECT_EQ(knob.anchoredPosition, Vec2(0));

    ui.pointerDown(0, centre + Vec2(0, 150));
    frames();
    // The finger is still down and no frame runs before the checks, so the reset itself has to
    // clear both the push and the knob.
    stick.resetJoystick();  // what the day opening and the options screen do
    EXPECT_EQ(stick.inputDir, Vec2(0));
    EXPECT_EQ(knob.anchoredPosition, Vec2(0));
}

TEST_F(Stick, the_desktop_keys_push_from_the_areas_centre_to_its_half_width_which_is_a_full_push) {
    // W held: a finger goes down in the middle of "JoystickParent" and moves half the area's
    // smaller side toward the top, as the window's key mapping drives it.
    ui.pointerDown(900, centre);
    // 200 pixels is half of the 400-pixel area and also the ring's full size, so the push is
    // exactly 200 / 200 = 1.
    ui.pointerMove(900, centre + Vec2(0, 200));
    frames();
    EXPECT_NEAR(stick.inputDir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(stick.inputDir.y, 1.0f, 1e-6f);
    // Normalising keeps the diagonal at 200 pixels, so the push stays at length 1, about 0.71 on
    // each axis.
    ui.pointerMove(900, centre + glm::normalize(Vec2(1, 1)) * 200.0f);  // W and D
    frames();
    EXPECT_NEAR(stick.inputDir.x, stick.inputDir.y, 1e-6f);
    EXPECT_NEAR(glm::length(stick.inputDir), 1.0f, 1e-6f);
}

// The look: a pad over the screen, the player's body, its head, and the camera's look control
// reading the sensitivity holder.
class Look : public fixtures::UiWorld {
protected:
    // At this scale 100 pixels of finger travel make one axis unit.
    static constexpr float kUnitsPerPixel = 0.01f;
    TouchPad& pad = makePad();
    GameObject& holder = makeHolder(150);
    GameObject& body = world.createObject("Player");
    GameObject& head = world.createObject("Main Camera", &body.transform());
    GameObject& active = world.createObject("playerActive");
    // Has to come after holder, body, head and active, since makeLook hands all four to the
    // camera's script.
    CameraFollowExample& look = makeLook();

    TouchPad& makePad() {
        auto& p = widget("CNThrowableTouchpad", 0, 0, 1280, 720).addComponent<TouchPad>();
        p.unitsPerPixel = kUnitsPerPixel;
        return p;
    }
    GameObject& makeHolder(float sensitivity) {
        GameObject& obj = world.createObject("SensitivityHolder");
        obj.addComponent<saveSensitivityData>().sliderValue = sensitivity;
        return obj;
    }
    // Wired while the camera is off, then switched on, as a scene load wakes it.
    CameraFollowExample& makeLook() {
        head.setActive(false);
        auto& l = head.addComponent<CameraFollowExample>();
        l.player = &body.transform();
        l.playerHead = &head.transform();
        l.playerActive = &active;
        l.senseHolder = &holder;
        head.setActive(true);
        return l;
    }
    // One frame in which the finger moves by `pixels`.
    void drag(Vec2 pixels) {
        // The position adds up over calls, so each drag starts where the last one ended. The
        // finger must already be down.
        ui.pointerMove(0, finger += pixels);
        frames();
    }
    Vec2 finger{640, 360};
    float yaw() const { return body.transform().eulerAngles().y; }
    // Pitch is negated so that looking up is positive, and deltaAngle folds the 0 to 360 range: an
    // x angle of 353 reads as 7, not -353.
    float tilt() const { return math::deltaAngle(0, -head.transform().localEulerAngles().x); }
};

TEST_F(Look, default_sensitivity_turns_750_degrees_per_second_and_tilts_375_per_axis_unit) {
    ui.pointerDown(0, finger);
    frames();
    drag({100, 0});  // one axis unit in one frame
    // The rate is five times the holder's 150, and the tilt rate is half of that.
    EXPECT_NEAR(yaw(), kFrame * 750, 1e-3f);
    drag({0, 40});  // 0.4 units up
    EXPECT_NEAR(tilt(), kFrame * 0.4f * 375, 1e-3f);
    EXPECT_NEAR(look.rotationx, kFrame * 0.4f * 375, 1e-4f);
}

TEST_F(Look, a_swipe_turns_the_same_angle_at_any_frame_rate_and_time_scale) {
    // 200 pixels to the right over half a second: 2 axis units, which turned 25 degrees at 60 fps.
    struct Case {
        float fps, timeScale;
    };
    for (const Case c : {Case{20, 1}, Case{30, 1}, Case{60, 1}, Case{144, 1}, Case{60, 0.4f}, Case{30, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, time scale " << c.timeScale);
        world.time().timeScale = c.timeScale;
        // Each case starts its 200 pixels from the same spot, ending at x 640, well inside the
        // pad.
        finger = {440, 360};
        ui.pointerDown(0, finger);
        world.frame(1 / c.fps);
        // The body keeps its turn from case to case, so the swipe is measured from here, after the
        // frame that takes in the press.
        const float before = yaw();
        // Rounds to whole frames: 20 fps gives 10 moves of 20 pixels, 144 fps gives 72 moves of
        // about 2.8.
        const int frameCount = static_cast<int>(c.fps * 0.5f + 0.5f);
        for (int i = 0; i < frameCount; ++i) {
            ui.pointerMove(0, finger += Vec2(200.0f / static_cast<float>(frameCount), 0));
            world.frame(1 / c.fps);
        }
        ui.pointerUp(0, finger);
        world.frame(1 / c.fps);
        EXPECT_NEAR(math::deltaAngle(before, yaw()), 25, 25 * 0.01f);
    }
}

TEST_F(Look, tilt_stops_at_80_degrees_and_drag_beyond_it_is_ignored_until_the_finger_comes_back) {
    ui.pointerDown(0, finger);
    frames();
    // 3000 pixels down are 30 axis units, far more than 80 degrees needs.
    for (int i = 0; i < 10; ++i) drag({0, -300});
    EXPECT_FLOAT_EQ(look.rotationx, -80);
    EXPECT_NEAR(tilt(), -80, 1e-3f);
    // 20 pixels are 0.2 units, added to -80 itself. Had the surplus been stored, the view would
    // still sit at the stop.
    drag({0, 20});
    EXPECT_NEAR(look.rotationx, -80 + kFrame * 0.2f * 375, 1e-4f) << "coming back counts at once";
}

TEST_F(Look, while_player_active_is_off_the_body_turns_but_the_head_does_not_tilt) {
    active.setActive(false);
    ui.pointerDown(0, finger);
    frames();
    // Half a unit on both axes, so a working tilt would show; only the yaw may change.
    drag({50, 50});
    EXPECT_NEAR(yaw(), kFrame * 0.5f * 750, 1e-3f);
    EXPECT_EQ(look.rotationx, 0);
    EXPECT_EQ(look.PitchSpeed, 0);
}

TEST_F(Look, a_new_sensitivity_on_the_holder_counts_at_the_next_look) {
    // Changed after the look was woken, so a value remembered from waking would fail here. Twice
    // 150 gives twice 750.
    holder.getComponent<saveSensitivityData>()->sliderValue = 300;
    ui.pointerDown(0, finger);
    frames();
    drag({100, 0});
    EXPECT_NEAR(yaw(), kFrame * 1500, 1e-3f);
}

class Sensitivity : public fixtures::UiWorld {
protected:
    Slider& slider = makeSlider();
    GameObject& holder = world.createObject("SensitivityHolder");
    saveSensitivityData& data = holder.addComponent<saveSensitivityData>();

    Slider& makeSlider() {
        auto& s = widget("SensSlider", 100, 100, 300, 40).addComponent<Slider>();
        s.minValue = 20;
        s.maxValue = 400;
        return s;
    }
    // A function rather than a member, because a test may first have to store a setting that the
    // menu reads on waking. The object stays off until the slider, holder and listener are wired.
    fivedays::SensitivitySlider& makeMenuSlider() {
        GameObject& obj = world.createObject("SensSliderControl");
        obj.setActive(false);
        auto& menu = obj.addComponent<fivedays::SensitivitySlider>();
        menu.slider = &slider;
        menu.savedValue = &holder;
        slider.onValueChanged.addListener(menu, [&menu](float v) { menu.DragSlider(v); });
        obj.setActive(true);
        return menu;
    }
};

TEST_F(Sensitivity, a_first_start_stores_and_shows_150) {
    auto& menu = makeMenuSlider();
    EXPECT_EQ(world.settings().getInt(fivedays::keys::SensSlideData), 150);
    EXPECT_EQ(menu.hSliderValue, 150);
    EXPECT_EQ(slider.value, 150);
    EXPECT_EQ(data.sliderValue, 150);
}

TEST_F(Sensitivity, a_stored_value_is_shown_and_a_dragged_one_is_kept_truncated) {
    world.settings().setInt(fivedays::keys::SensSlideData, 220);
    auto& menu = makeMenuSlider();
    EXPECT_EQ(slider.value, 220);

    // The fraction survives in the menu and on the holder; it is dropped when SaveData stores an
    // int, 150.9 becoming 150.
    slider.setValue(150.9f);
    EXPECT_FLOAT_EQ(menu.hSliderValue, 150.9f);
    EXPECT_FLOAT_EQ(data.sliderValue, 150.9f);
    data.SaveData();
    EXPECT_EQ(world.settings().getInt(fivedays::keys::SensSlideData), 150);
    EXPECT_EQ(fivedays::game_mode::sensitivity(world.settings()), 150);
}

TEST(SensitivityStore, a_store_without_a_sensitivity_reads_as_the_default) {
    // Needs no scene: the default has to come from the reading function itself, with no menu there
    // to store 150 first.
    MemorySettings store;
    EXPECT_EQ(fivedays::game_mode::sensitivity(store), 150);
    store.setInt(fivedays::keys::SensSlideData, 90);
    EXPECT_EQ(fivedays::game_mode::sensitivity(store), 90);
}

}  // namespace
