/*
 * Turns key, mouse and touch input into presses on the interface, and replays the same input from
 * text scripts. A ControlMap is built first, from JSON or the built-in table, and DesktopControls
 * looks up its names in the world when a key or a look motion arrives. The public handlers write a
 * script line through record() before acting, and ScriptedInput::apply() calls those same
 * handlers, so a recording can be fed back unchanged. Held keys, the stick finger and the look
 * finger are state kept between calls, so a down needs its matching up. Positions are flipped
 * against the current interface height, so the screen size has to be set before positions are
 * sent.
 */
#include "platform/app/window_input.hpp"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/app/debug_views.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::app {

// The order inside each list matters, because keyDown() stops at the first name that can be
// pressed. With Q, for example, "dropObjectButton" is tried only when "DropButton" could not be
// pressed.
ControlMap ControlMap::defaults() {
    ControlMap map;
    map.keys = {
        {"E", {"PickUpButton", "pickUpButton"}},
        {"F", {"OpenDoorButton", "openDoorButton"}},
        {"R", {"PickLockButton"}},
        {"C", {"PlayerHukarSigButton"}},
        {"Left Ctrl", {"PlayerHukarSigButton"}},
        {"Q", {"DropButton", "dropObjectButton", "dropButton"}},
        {"Space", {"ShootButton", "shootButton", "shootGunButton", "shootSlingshotButton", "sprayButton"}},
        {"Escape", {"OptionButton", "optionButton"}},
    };
    return map;
}

// Starts from an empty key table, so a file replaces the built-in keys instead of adding to them.
// "stick" and "lookPad" may be left out and then keep their default names, but a missing "keys"
// throws.
ControlMap ControlMap::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the control map");
    ControlMap map;
    try {
        auto j = nlohmann::json::parse(in);
        map.stick = j.value("stick", map.stick);
        map.lookPad = j.value("lookPad", map.lookPad);
        // A key's value may be one string or a list: "E": "PickUpButton" gives the same entry as
        // "E": ["PickUpButton"].
        for (auto& [key, buttons] : j.at("keys").items()) {
            if (buttons.is_string())
                map.keys[key] = {buttons.get<std::string>()};
            else
                map.keys[key] = buttons.get<std::vector<std::string>>();
        }
    } catch (const nlohmann::json::exception& e) {
        // JSON errors know nothing of the path, so it is put in front here; ofAssets() prints this
        // text as it stands.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return map;
}

ControlMap ControlMap::ofAssets(const std::filesystem::path& assetRoot) {
    auto file = assetRoot / "input" / "desktop.json";
    if (!std::filesystem::exists(file)) return defaults();
    try {
        return load(file);
    } catch (const std::exception& e) {
        std::cerr << "fivedays: " << e.what() << " (using the built-in keys)\n";
        return defaults();
    }
}

namespace {
// Empty when no object has this name, when it has no RectTransform, or when that is under no
// canvas. The callers then leave the finger up or fall back to a fixed size. It is looked up again
// at each use, so a layout change between two inputs is picked up.
std::optional<ui::ScreenRect> rectOf(World& world, const std::string& name) {
    GameObject* obj = world.find(name);
    auto* rect = obj ? obj->getComponent<ui::RectTransform>() : nullptr;
    if (!rect || !rect->canvas()) return std::nullopt;
    return rect->screenRect();
}
}  // namespace

// Window pixels count y from the top, the interface counts from the bottom. On a 720-pixel-high
// screen, y 100 becomes 620.
Vec2 DesktopControls::toScreen(Vec2 p) const {
    return {p.x, world_.system<ui::UiSystem>().screenSize().y - p.y};
}

// Unit direction with y up, as the interface counts it. When it returns false, direction is left
// untouched. These keys are tested before the map, so a mapping for W or an arrow key would not be
// reached.
bool DesktopControls::stickKey(std::string_view key, Vec2& direction) const {
    if (key == "W" || key == "Up")
        direction = {0, 1};
    else if (key == "S" || key == "Down")
        direction = {0, -1};
    else if (key == "A" || key == "Left")
        direction = {-1, 0};
    else if (key == "D" || key == "Right")
        direction = {1, 0};
    else
        return false;
    return true;
}

void DesktopControls::showDebugView(std::string_view name, bool on) {
    if (on)
        shownViews_.emplace(name);
    else if (auto it = shownViews_.find(name); it != shownViews_.end())
        shownViews_.erase(it);
}

// Joins the frame and the words with single spaces, the form ScriptedInput::parse() splits again:
// frame 12 with "key", "W", "down" gives "12 key W down".
template <class... Words>
void DesktopControls::record(const Words&... words) {
    if (!record_) return;
    *record_ << frame_;
    ((*record_ << ' ' << words), ...);
    *record_ << '\n';
}

void DesktopControls::recordTo(std::ostream* out) {
    record_ = out;
    // max_digits10 is enough for a float to read back as exactly the same value, so replayed
    // positions do not drift from the recorded ones. The precision stays set on the stream
    // afterwards.
    if (out) *out << std::setprecision(std::numeric_limits<float>::max_digits10);
}

void DesktopControls::setScreenSize(Vec2 pixels) {
    auto& ui = world_.system<ui::UiSystem>();
    // An unchanged size returns before recording, so calling this each frame does not fill the
    // script with screen lines.
    if (ui.screenSize() == pixels) return;
    record("screen", pixels.x, pixels.y);
    ui.setScreenSize(pixels);
}

// The press is recorded before any early return, so a replay passes through the same toggles and
// the same repeat check.
void DesktopControls::keyDown(std::string_view key) {
    record("key", key, "down");
    if (key == "F3") overlay_ = !overlay_;
    if (key == "F4") navigationView_ = !navigationView_;
    for (const DebugView& v : debugViews())
        if (key == v.key) showDebugView(v.name, !debugViewShown(v.name));
    if (held_.count(key)) return;  // key repeat
    held_.emplace(key);
    Vec2 dir;
    if (stickKey(key, dir)) {
        updateStick();
        return;
    }
    // Stick keys have returned by now, so they leave the last pressed button as it was; an
    // unmapped key clears it.
    lastPressed_.clear();
    auto it = map_.keys.find(key);
    if (it == map_.keys.end()) return;
    auto& ui = world_.system<ui::UiSystem>();
    for (const auto& button : it->second) {
        if (ui.pressByName(button)) {
            // Remembers which button took the press, so keyUp() releases that one even if a
            // different button of the list is showing by then.
            pressedButtons_[std::string(key)] = button;
            lastPressed_ = button;
            return;
        }
    }
}

void DesktopControls::keyUp(std::string_view key) {
    record("key", key, "up");
    auto h = held_.find(key);
    // An up for a key not held ends here, which makes a second release harmless, for instance the
    // real key-up after releaseAll().
    if (h == held_.end()) return;
    held_.erase(h);
    Vec2 dir;
    if (stickKey(key, dir)) {
        updateStick();
        return;
    }
    if (auto it = pressedButtons_.find(key); it != pressedButtons_.end()) {
        world_.system<ui::UiSystem>().releaseByName(it->second);
        pressedButtons_.erase(it);
    }
}

// Works the stick out afresh from all held keys, so the order of presses and releases does not
// matter. Opposite keys cancel: W with S sums to zero and lifts the finger, and letting go of S
// puts it down again.
void DesktopControls::updateStick() {
    Vec2 dir{0};
    for (const auto& k : held_) {
        Vec2 d;
        if (stickKey(k, d)) dir += d;
    }
    auto& ui = world_.system<ui::UiSystem>();
    if (dir == Vec2(0)) {
        if (stickDown_) ui.pointerUp(kStickFinger, stickCentre_);
        stickDown_ = false;
        return;
    }
    // The finger goes down in the middle and is dragged out from there. If the stick is not on
    // screen, nothing is pressed and the next stick key change tries again.
    if (!stickDown_) {
        auto rect = rectOf(world_, map_.stick);
        if (!rect) return;
        stickCentre_ = rect->center();
        ui.pointerDown(kStickFinger, stickCentre_);
        stickDown_ = true;
    }
    auto rect = rectOf(world_, map_.stick);
    // Half the shorter side is a full push: a 200 by 160 stick gives 80 pixels. Normalizing keeps
    // diagonals at that length, so W with D moves about 57 pixels along each axis. The sum cannot
    // be zero here, as that case has returned above.
    float radius = rect ? 0.5f * std::min(rect->width, rect->height) : 50.0f;
    ui.pointerMove(kStickFinger, stickCentre_ + glm::normalize(dir) * radius);
}

void DesktopControls::mouseDown(Vec2 p) {
    record("mouse down", p.x, p.y);
    world_.system<ui::UiSystem>().pointerDown(0, toScreen(p));
}
void DesktopControls::mouseMove(Vec2 p) {
    // Plain hovering is neither recorded nor passed on; only drags with finger 0 down count.
    if (!world_.system<ui::UiSystem>().isFingerDown(0)) return;
    record("mouse move", p.x, p.y);
    world_.system<ui::UiSystem>().pointerMove(0, toScreen(p));
}
void DesktopControls::mouseUp(Vec2 p) {
    record("mouse up", p.x, p.y);
    world_.system<ui::UiSystem>().pointerUp(0, toScreen(p));
}
void DesktopControls::touchDown(int finger, Vec2 p) {
    record("touch", finger, "down", p.x, p.y);
    world_.system<ui::UiSystem>().pointerDown(finger, toScreen(p));
}
void DesktopControls::touchMove(int finger, Vec2 p) {
    record("touch", finger, "move", p.x, p.y);
    world_.system<ui::UiSystem>().pointerMove(finger, toScreen(p));
}
void DesktopControls::touchUp(int finger, Vec2 p) {
    record("touch", finger, "up", p.x, p.y);
    world_.system<ui::UiSystem>().pointerUp(finger, toScreen(p));
}

// Adds each motion to one dragged finger, putting it down in the middle of the pad on first use.
// Motion is dropped while the pad is not on screen.
void DesktopControls::lookMotion(Vec2 pixels) {
    record("look", pixels.x, pixels.y);
    auto& ui = world_.system<ui::UiSystem>();
    if (!lookDown_) {
        auto rect = rectOf(world_, map_.lookPad);
        if (!rect) return;
        lookCentre_ = lookAt_ = rect->center();
        ui.pointerDown(kLookFinger, lookAt_);
        lookDown_ = true;
    }
    lookAt_ += Vec2(pixels.x, -pixels.y);
    ui.pointerMove(kLookFinger, lookAt_);
    // A real finger would reach the edge of the pad: lift it and start again from the middle.
    auto rect = rectOf(world_, map_.lookPad);
    // On a 300 by 200 pad the limit is 80 pixels from the middle. The lift is not recorded,
    // because replaying the same look lines reaches it again by itself.
    if (rect && glm::length(lookAt_ - lookCentre_) > 0.4f * std::min(rect->width, rect->height)) liftLookFinger();
}

void DesktopControls::lookReleased() {
    if (lookDown_) record("look release");
    liftLookFinger();
}

void DesktopControls::liftLookFinger() {
    if (lookDown_) world_.system<ui::UiSystem>().pointerUp(kLookFinger, lookAt_);
    lookDown_ = false;
}

void DesktopControls::releaseAll() {
    // Walks a copy, since keyUp() erases from held_ and would invalidate the iterator.
    for (const auto& key : std::vector<std::string>(held_.begin(), held_.end())) keyUp(key);
    lookReleased();
}

ScriptedInput ScriptedInput::load(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in;
    // Opening a directory succeeds on some platforms, so the path must be a regular file first.
    // The error_code form keeps a failed check from throwing, and it ends in the message below.
    if (std::filesystem::is_regular_file(file, error)) in.open(file);
    if (!in.is_open()) throw std::runtime_error(file.string() + ": cannot read the input script");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

ScriptedInput ScriptedInput::parse(std::string_view text, const std::string& source) {
    ScriptedInput script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first) || first[0] == '#') continue;
        // Throws on every call, so the code after a failed check can rely on the value it tested.
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + what + " in '" + line + "'");
        };
        Event e;
        try {
            e.frame = std::stoi(first);
        } catch (const std::exception&) {
            fail("expected a frame number");
        }
        if (!(ls >> e.kind)) fail("expected key, mouse, touch, look or screen");
        if (e.kind == "key") {
            // Key names may hold spaces ("Left Ctrl"): the last word is the action.
            std::vector<std::string> words;
            for (std::string w; ls >> w;) words.push_back(w);
            if (words.size() < 2) fail("expected a key name and down or up");
            e.action = words.back();
            words.pop_back();
            // "Left Ctrl down" gives the action "down" and the key "Left Ctrl"; runs of spaces
            // inside a name become one.
            for (const auto& w : words) e.key += (e.key.empty() ? "" : " ") + w;
            if (e.action != "down" && e.action != "up") fail("expected down or up");
        } else if (e.kind == "mouse") {
            if (!(ls >> e.action >> e.at.x >> e.at.y)) fail("expected down, move or up and a position");
            if (e.action != "down" && e.action != "move" && e.action != "up") fail("expected down, move or up");
        } else if (e.kind == "touch") {
            if (!(ls >> e.finger >> e.action >> e.at.x >> e.at.y))
                fail("expected a finger, down, move or up and a position");
            if (e.action != "down" && e.action != "move" && e.action != "up") fail("expected down, move or up");
            // The range keeps scripted touches clear of the mouse's finger 0 and of the stick and
            // look fingers, 900 and 901.
            if (e.finger < 1 || e.finger > 500) fail("expected a finger from 1 to 500");
        } else if (e.kind == "look") {
            std::string word;
            if (!(ls >> word)) fail("expected a motion in pixels or release");
            if (word == "release")
                e.action = word;
            else if (!(std::istringstream(word) >> e.at.x) || !(ls >> e.at.y))
                fail("expected a motion in pixels or release");
        } else if (e.kind == "screen") {
            if (!(ls >> e.at.x >> e.at.y) || e.at.x < 16 || e.at.y < 16 || e.at.x > 8192 || e.at.y > 8192)
                fail("expected a size from 16 16 to 8192 8192");
        } else {
            fail("unknown input '" + e.kind + "'");
        }
        std::string extra;
        if (ls >> extra) fail("unexpected '" + extra + "'");
        script.events_.push_back(std::move(e));
    }
    // The sort must be stable: a down and an up of one key in the same frame would otherwise be
    // free to swap.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

void ScriptedInput::apply(int frame, DesktopControls& controls) {
    // The cursor stays where the last call left it. With events at frames 10, 12 and 12, a first
    // call for frame 12 passes over the 10 and applies both others; a later call for frame 10
    // applies nothing.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& e = events_[next_];
        if (e.frame != frame) continue;
        if (e.kind == "key") {
            if (e.action == "down")
                controls.keyDown(e.key);
            else
                controls.keyUp(e.key);
        } else if (e.kind == "mouse") {
            if (e.action == "down")
                controls.mouseDown(e.at);
            else if (e.action == "move")
                controls.mouseMove(e.at);
            else
                controls.mouseUp(e.at);
        } else if (e.kind == "touch") {
            if (e.action == "down")
                controls.touchDown(e.finger, e.at);
            else if (e.action == "move")
                controls.touchMove(e.finger, e.at);
            else
                controls.touchUp(e.finger, e.at);
        } else if (e.kind == "look") {
            if (e.action == "release")
                controls.lookReleased();
            else
                controls.lookMotion(e.at);
        } else {
            controls.setScreenSize(e.at);
        }
    }
}

}  // namespace platform::app
