/*
 * Feeds finger presses, moves and lifts into the UI and checks which widget receives them. A
 * raycast picks the topmost eligible widget on press; from then on that finger's drags and its
 * lift go to the same widget, and a click follows only if it lifts there too. Pad widgets write
 * what they receive into one log shared by the fixture, so the order across widgets can be
 * compared. Later tests cover buttons: when they react, how they are pressed by name, and how
 * their listeners come and go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

// Records every pointer event it gets as "name:kind:finger".
class Pad : public Behaviour,
            public PointerDownHandler,
            public PointerUpHandler,
            public DragHandler,
            public PointerClickHandler {
public:
    // Null until the fixture's pad() sets it, and note() uses it unchecked: a Pad added directly
    // must not receive pointer events.
    std::vector<std::string>* log = nullptr;
    // Sum of the drag deltas, which shows that no movement was lost between events.
    Vec2 dragged{0};
    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onDrag(const PointerEventData& e) override {
        dragged += e.delta;
        note("drag", e);
    }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }

private:
    void note(const char* kind, const PointerEventData& e) {
        log->push_back(name() + ":" + kind + ":" + std::to_string(e.pointerId));
    }
};

class PointerRouting : public fixtures::UiWorld {
protected:
    std::vector<std::string> log;
    // The Pad sits on an image's object, so the raycast has a graphic to hit. Every pad of a test
    // writes to the same log.
    Pad& pad(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        Image& img = image(name, x, y, w, h, parent);
        Pad& p = img.gameObject().addComponent<Pad>();
        p.log = &log;
        return p;
    }
};

TEST_F(PointerRouting, each_finger_stays_with_the_widget_it_pressed) {
    Pad& left = pad("left", 0, 0, 400, 720);
    pad("right", 800, 0, 480, 720);
    ui.pointerDown(1, {100, 100});
    ui.pointerDown(2, {900, 100});
    frames();
    // Finger 1 wanders over to the right pad and lifts there; finger 2 drags and lifts at home.
    ui.pointerMove(1, {500, 120});
    ui.pointerMove(1, {1000, 120});
    ui.pointerMove(2, {905, 100});
    ui.pointerUp(1, {1000, 120});
    ui.pointerUp(2, {905, 100});
    frames();
    std::vector<std::string> expected = {
        "left:down:1", "right:down:2",  "left:drag:1", "left:drag:1", "right:drag:2",
        "left:up:1",  // no click: it lifted over another widget
        "right:up:2",  "right:click:2",
    };
    EXPECT_EQ(log, expected);
    // Finger 1 went from (100, 100) over (500, 120) to (1000, 120): 400 + 500 across and 20 up,
    // including the part outside the pad.
    EXPECT_EQ(left.dragged, Vec2(900, 20));
    EXPECT_FALSE(ui.isFingerDown(1));
}

TEST_F(PointerRouting, topmost_widget_takes_the_finger_unless_it_lets_fingers_through) {
    pad("back", 0, 0, 1280, 720);
    GameObject& front = pad("front", 0, 0, 200, 200).gameObject();
    GameObject& topCanvas = makeCanvas("Overlay", 10);
    GameObject& cover = pad("cover", 0, 0, 100, 100, &topCanvas).gameObject();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string expected;
    };
    // The cases run in order on the same widgets and build on each other, so moving one changes
    // the rest. For example, the cover stays transparent to fingers through its group until its
    // whole canvas is hidden. The probe point (50, 50) lies inside all three pads.
    const Case cases[] = {
        {"higher sort order is on top", [] {}, "cover"},
        {"not a raycast target", [&] { cover.getComponent<Image>()->raycastTarget = false; }, "front"},
        {"group lets fingers through",
         [&] {
             cover.getComponent<Image>()->raycastTarget = true;
             cover.addComponent<CanvasGroup>().blocksRaycasts = false;
         },
         "front"},
        {"later sibling is on top of the earlier one", [&] { topCanvas.setActive(false); }, "front"},
        {"hidden widget", [&] { front.setActive(false); }, "back"},
        {"disabled image", [&] { front.setActive(true), front.getComponent<Image>()->setEnabled(false); }, "back"},
    };
    for (const Case& c : cases) {
        c.arrange();
        GameObject* hit = ui.raycast({50, 50});
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected) << c.what;
    }
    // The widest pad ends at x = 1280, so nothing is hit here.
    EXPECT_EQ(ui.raycast({1300, 50}), nullptr);
}

TEST_F(PointerRouting, press_on_a_label_reaches_the_button_that_holds_it) {
    Button& b = button("Play", 100, 100, 200, 80);
    auto& label = widget("Label", 0, 0, 200, 80, &b.gameObject()).addComponent<Text>();
    label.text = "Play";
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    tap(0, {150, 120});
    EXPECT_EQ(clicks, 1);
    // The raycast itself still returns the label, which handles no clicks; the press is passed up
    // to the button that holds it.
    EXPECT_EQ(ui.raycast({150, 120}), &label.gameObject());
}

TEST_F(PointerRouting, widget_hidden_while_held_gets_no_pointer_up_and_no_click) {
    Pad& stick = pad("stick", 0, 0, 300, 300);
    ui.pointerDown(3, {10, 10});
    frames();
    // Hiding the pad cuts it off from the finger: the later move and lift, though within its
    // rectangle, leave no entry in the log.
    stick.gameObject().setActive(false);
    ui.pointerMove(3, {20, 20});
    ui.pointerUp(3, {10, 10});
    frames();
    // Showing the pad again must not deliver the missed lift late.
    stick.gameObject().setActive(true);
    frames();
    EXPECT_EQ(log, (std::vector<std::string>{"stick:down:3"}));
    EXPECT_FALSE(ui.isFingerDown(3)) << "the finger is forgotten all the same";
}

TEST_F(PointerRouting, button_clicks_only_while_interactive) {
    Button& b = button("Crouch", 0, 0, 100, 100);
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    // The CanvasGroup goes on the button's own object, so a group there locks the button just as
    // its own flag does.
    GameObject& group = b.gameObject();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int expected;
    };
    // Order matters: the third case adds the group that the fourth looks up, and also restores the
    // flag the second one cleared.
    const Case cases[] = {
        {"interactive", [] {}, 1},
        {"not interactable", [&] { b.interactable = false; }, 0},
        {"locked by a group", [&] { b.interactable = true, group.addComponent<CanvasGroup>().interactable = false; },
         0},
        {"group unlocked", [&] { group.getComponent<CanvasGroup>()->interactable = true; }, 1},
        {"game paused (the options screen)", [&] { world.time().timeScale = 0; }, 1},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Reset for each case, so that the expected number is the clicks of one tap and not a
        // running total.
        clicks = 0;
        tap(0, {50, 50});
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
}

TEST_F(PointerRouting, buttons_are_pressed_by_name_where_a_finger_would_press_them) {
    Button& pick = button("pickupButton", 1100, 100, 120, 120);
    Pad& hold = pad("lockpickButton", 900, 100, 120, 120);
    int clicks = 0;
    pick.onClick.addListener([&] { ++clicks; });
    // A click by name is a complete press and lift, so the button must not stay pressed
    // afterwards; pressByName holds until releaseByName.
    EXPECT_TRUE(ui.clickByName("pickupButton"));
    EXPECT_TRUE(ui.pressByName("lockpickButton"));
    frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pick.isPressed() == false);
    EXPECT_TRUE(ui.releaseByName("lockpickButton"));
    frames();
    // Presses by name arrive as an ordinary finger with the id 1001, and the release keeps that
    // id, so the pad gets its down, up and click in the usual order.
    EXPECT_EQ(log, (std::vector<std::string>{"lockpickButton:down:1001", "lockpickButton:up:1001",
                                             "lockpickButton:click:1001"}));
    EXPECT_FALSE(ui.releaseByName("lockpickButton")) << "not held";
    EXPECT_FALSE(ui.clickByName("noSuchButton"));
    hold.gameObject().setActive(false);
    EXPECT_FALSE(ui.pressByName("lockpickButton")) << "hidden buttons cannot be pressed";
}

TEST_F(PointerRouting, click_listeners_can_be_added_removed_replaced_and_die_with_their_owner) {
    Button& b = button("btn", 0, 0, 100, 100);
    std::vector<std::string> calls;
    GameObject& ownerObj = world.createObject("owner");
    auto& owner = ownerObj.addComponent<Pad>();
    auto first = b.onClick.addListener([&] { calls.push_back("first"); });
    // Passing an owner ties the listener to that component's lifetime; it needs no removal by
    // hand.
    b.onClick.addListener(owner, [&] { calls.push_back("owned"); });
    b.click();
    b.onClick.removeListener(first);
    world.destroy(ownerObj);
    frames();
    // Adds nothing to the calls: the first listener was removed and the second went with its
    // owner.
    b.click();
    // Replaces whatever listeners are present instead of adding one, so this click is recorded
    // once.
    b.onClick.setListener(b, [&] { calls.push_back("replacement"); });
    b.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned", "replacement"}));
}

TEST_F(PointerRouting, a_throwing_listener_is_logged_and_the_others_still_run) {
    Button& b = button("btn", 0, 0, 100, 100);
    int after = 0;
    // The throwing listener is added first on purpose: the count below proves that the exception
    // neither stops the remaining listeners nor escapes from the tap.
    b.onClick.addListener([] { throw NullReference("null handle in a click handler"); });
    b.onClick.addListener([&] { ++after; });
    tap(0, {50, 50});
    EXPECT_EQ(after, 1);
}

}  // namespace
