#pragma once
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {
class World;
}

namespace platform::app {

// Which on-screen controls the desktop keys stand for (assets/input/desktop.json): the movement
// stick and the look pad by object name, and for each key (SDL key names: "W", "Space",
// "Left Ctrl") the buttons it presses, the first of them that is on screen.
struct ControlMap {
    std::string stick = "JoystickParent";
    std::string lookPad = "CNThrowableTouchpad";
    std::map<std::string, std::vector<std::string>, std::less<>> keys;

    // The game's own controls, as assets/input/desktop.json ships them.
    static ControlMap defaults();
    // Throws std::runtime_error naming the file and what is wrong.
    static ControlMap load(const std::filesystem::path& file);
    // The map every front end uses: `<assets>/input/desktop.json`, or the built-in keys when it
    // is missing or unreadable (said on stderr).
    static ControlMap ofAssets(const std::filesystem::path& assetRoot);
};

// Keyboard and mouse as a player's fingers on the real on-screen controls: W/A/S/D (and the
// arrows) hold a finger on the stick pushed toward the keys held, the mouse is finger 0, mouse
// motion while the pointer is locked drags a finger across the look pad, and mapped keys press
// the button they name. Everything goes through the interface's pointer routing, so a key does
// exactly what a press on the screen would. Positions are window pixels, origin top left.
class DesktopControls {
public:
    static constexpr int kStickFinger = 900;
    static constexpr int kLookFinger = 901;

    DesktopControls(World& world, ControlMap map) : world_(world), map_(std::move(map)) {}

    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void mouseDown(Vec2 windowPixel);
    void mouseMove(Vec2 windowPixel);
    void mouseUp(Vec2 windowPixel);
    void touchDown(int finger, Vec2 windowPixel);
    void touchMove(int finger, Vec2 windowPixel);
    void touchUp(int finger, Vec2 windowPixel);
    // Relative motion of a locked pointer, in pixels (x right, y down as SDL reports it).
    void lookMotion(Vec2 pixels);
    void lookReleased();
    // Lets go of every held key and finger (focus lost, pointer unlocked).
    void releaseAll();
    // The interface's screen size in pixels (the window's drawable size).
    void setScreenSize(Vec2 pixels);

    // Writes every input from here on as script lines of the current frame (see ScriptedInput),
    // so that a run can be played again; null stops.
    void recordTo(std::ostream* out);
    void setFrame(int frame) { frame_ = frame; }

    // F3 shows and hides the frame-time overlay, F4 the navigation mesh view, and each of the
    // game's debug views its own key.
    bool overlayShown() const { return overlay_; }
    bool navigationViewShown() const { return navigationView_; }
    void showNavigationView(bool on) { navigationView_ = on; }
    bool debugViewShown(std::string_view name) const { return shownViews_.count(name) > 0; }
    void showDebugView(std::string_view name, bool on);

    // Which button a key press went to, for the last key pressed (empty: none on screen).
    const std::string& lastPressedButton() const { return lastPressed_; }
    bool stickHeld() const { return stickDown_; }

private:
    Vec2 toScreen(Vec2 windowPixel) const;
    void updateStick();
    void liftLookFinger();
    template <class... Words>
    void record(const Words&... words);
    bool stickKey(std::string_view key, Vec2& direction) const;

    World& world_;
    ControlMap map_;
    std::set<std::string, std::less<>> held_;
    std::map<std::string, std::string, std::less<>> pressedButtons_;  // key -> button it holds
    std::string lastPressed_;
    bool overlay_ = false;
    bool navigationView_ = false;
    std::set<std::string, std::less<>> shownViews_;
    bool stickDown_ = false;
    Vec2 stickCentre_{0};
    bool lookDown_ = false;
    Vec2 lookAt_{0};
    Vec2 lookCentre_{0};
    std::ostream* record_ = nullptr;
    int frame_ = 0;
};

// A repeatable run's input: lines of "FRAME what ..." applied before that frame.
//   12 key W down        12 key W up
//   30 mouse down 640 360    31 mouse move 700 360    32 mouse up 700 360
//   40 look 25 0         (locked-pointer motion in pixels)    41 look release
//   50 touch 3 down 200 500    51 touch 3 move 220 480    52 touch 3 up 220 480
//   0 screen 1280 720    (the interface's size in pixels, as the window had it)
// Blank lines and lines starting with '#' are skipped. Lines may come in any order; events of
// one frame keep the order they are written in.
class ScriptedInput {
public:
    // Throws std::runtime_error with file and line for a line it cannot read.
    static ScriptedInput load(const std::filesystem::path& file);
    static ScriptedInput parse(std::string_view text, const std::string& source);
    // Applies the events of `frame`; frames are taken in rising order, so the script is walked
    // once over the whole run (events of frames already passed are skipped).
    void apply(int frame, DesktopControls& controls);
    size_t size() const { return events_.size(); }

private:
    struct Event {
        int frame;
        std::string kind;  // key, mouse, touch, look, screen
        std::string action;
        int finger = 0;
        std::string key;
        Vec2 at{0};
    };
    std::vector<Event> events_;  // by frame
    size_t next_ = 0;
};

}  // namespace platform::app
