#pragma once
// The interface facility of a world: screen size, pointer routing, cross-fades, immediate-mode
// labels and the draw list for the renderer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/system.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/draw_list.hpp"
#include "platform/ui/pointer.hpp"

namespace platform::ui {

class Canvas;
class Graphic;
class TouchPad;

struct LabelStyle {
    int fontSize = 14;  // pixels
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class UiSystem : public System {
public:
    static constexpr float kDefaultWidth = 1280, kDefaultHeight = 720;
    // Fingers the front end uses for on-screen buttons pressed by name start here.
    static constexpr int kFirstNamedFinger = 1000;

    explicit UiSystem(World& world);
    ~UiSystem() override;

    // ---- screen ------------------------------------------------------------------------------
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels);

    // ---- pointer events ------------------------------------------------------------------------
    // Screen pixels, origin bottom-left, y up (the front end flips window coordinates). The mouse
    // is finger 0. Events queue and are routed at the start of the next frame, in order.
    void pointerDown(int finger, Vec2 position);
    void pointerMove(int finger, Vec2 position);
    void pointerUp(int finger, Vec2 position);
    // The topmost widget under a screen point that takes fingers, or null.
    GameObject* raycast(Vec2 position) const;
    bool isFingerDown(int finger) const;
    // Where `finger` is now, if it is down and its drags go to `target` (it went down there and
    // has not lifted, even if `target` was hidden meanwhile); none otherwise. A widget shown
    // again under a finger that never moved reads its place from here.
    std::optional<Vec2> heldOn(int finger, const GameObject& target) const;

    // On-screen buttons by object name, for keys and bots: a finger goes down (and up) at the
    // centre of the named active object's rectangle, so it acts exactly as a real press there.
    // False when no active object of that name has a rectangle on a canvas.
    bool pressByName(std::string_view objectName);
    bool releaseByName(std::string_view objectName);
    bool clickByName(std::string_view objectName);

    // ---- immediate-mode labels ---------------------------------------------------------------
    // A label drawn in this frame only; `rect` is in pixels from the screen's top-left corner.
    void label(const ScreenRect& rect, std::string text, const LabelStyle& style = {});
    struct Label {
        ScreenRect rect;  // screen pixels, origin bottom-left
        std::string text;
        LabelStyle style;
    };
    const std::vector<Label>& labels() const { return labels_; }

    // ---- drawing -----------------------------------------------------------------------------
    // What to draw now. Kept here and rewritten by the next call; its texts view the widgets' own
    // strings, so it holds until the interface changes.
    const DrawList& drawList() const;

    // ---- used by the widgets -----------------------------------------------------------------
    void addCanvas(Canvas& canvas);
    void addFading(Graphic& g);
    void addTouchPad(TouchPad& pad);
    float axis(std::string_view name) const;

    void input(World&) override;
    void animate(World&, float dt) override;
    void sceneUnloaded(World&) override;

private:
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        int finger;
        Vec2 position;
    };
    struct Finger {
        Handle<GameObject> pressed;  // took the down (or the click, with no down handler)
        Handle<GameObject> dragged;  // drag handler found where it went down
        Vec2 pressPosition{0}, position{0};
    };
    void route(const PointerEvent& e);
    void down(int finger, Vec2 position);
    void move(int finger, Vec2 position);
    void up(int finger, Vec2 position);
    bool pickDropdownOption(Vec2 position);
    PointerEventData eventData(int finger, const Finger& f, Vec2 position, Vec2 delta) const;
    std::optional<Vec2> centreOf(std::string_view objectName) const;

    World& world_;
    Vec2 screen_{kDefaultWidth, kDefaultHeight};
    std::vector<PointerEvent> queue_;
    std::map<int, Finger> fingers_;
    std::map<std::string, int, std::less<>> namedFingers_;
    int nextNamedFinger_ = kFirstNamedFinger;
    std::vector<Label> labels_;
    struct Layout;
    std::unique_ptr<Layout> drawLayout_, animateLayout_;
    std::vector<Handle<Canvas>> canvases_;  // in the order they first came live
    std::vector<Handle<Graphic>> fading_;
    std::vector<Handle<TouchPad>> pads_;
};

// Screen size for game code.
struct Screen {
    static int width(World& world) { return static_cast<int>(world.system<UiSystem>().screenSize().x); }
    static int height(World& world) { return static_cast<int>(world.system<UiSystem>().screenSize().y); }
};

// Immediate-mode drawing for the testing aids: call each frame the label should show.
struct Gui {
    static void label(World& world, const ScreenRect& topLeftRect, std::string text, const LabelStyle& style = {}) {
        world.system<UiSystem>().label(topLeftRect, std::move(text), style);
    }
};

// Axis values of the touch pads, for game code: the sum over the live pads with that axis.
struct Input {
    static float axis(World& world, std::string_view name) { return world.system<UiSystem>().axis(name); }
};

}  // namespace platform::ui
