/*
 * Plays random input through the desktop controls, one action at a time. Each apply call first
 * continues a look or a mouse drag, then, once busyUntil_ is reached, releases whatever is held
 * and lets startSomething choose the next action. The actions leave their state in shared members
 * (keys, look flag, mouse position, step), which is how later calls know what to continue and what
 * to release.
 */
#include "platform/app/monkey.hpp"

#include "platform/app/window_input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::app {

namespace {
void collectButtons(const GameObject& obj, float screenHeight, std::vector<Vec2>& out) {
    // An inactive object ends the descent, so its children are skipped too.
    if (!obj.activeInHierarchy()) return;
    if (auto* button = obj.getComponent<ui::Button>(); button && button->enabled() && button->isInteractable()) {
        auto* rect = obj.getComponent<ui::RectTransform>();
        if (rect && rect->canvas()) {
            Vec2 c = rect->screenRect().center();
            // Flipped to count from the top as the mouse does: on a screen 600 high, a centre at y
            // 100 becomes 500.
            if (c.x >= 0 && c.y >= 0 && c.y <= screenHeight) out.push_back({c.x, screenHeight - c.y});
        }
    }
    for (const Transform* child : obj.transform().children()) collectButtons(child->gameObject(), screenHeight, out);
}

const char* const kStickKeys[] = {"W", "A", "S", "D"};
const char* const kButtonKeys[] = {"E", "F", "C", "Q", "Space", "Escape"};
}  // namespace

std::vector<Vec2> visibleButtons(World& world) {
    std::vector<Vec2> out;
    const float height = world.system<ui::UiSystem>().screenSize().y;
    for (const GameObject* root : world.roots())
        if (!root->isTemplate()) collectButtons(*root, height, out);
    return out;
}

// low must not exceed high. Every call draws from random_, so adding or reordering calls changes
// what a seed plays.
int Monkey::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void Monkey::apply(int frame, World& world, DesktopControls& controls) {
    frame_ = frame;
    // Motion goes out before the end check, so an action's last frame still moves before the
    // release.
    if (looking_) controls.lookMotion(lookStep_);
    if (mouseHeld_) {
        mouseAt_ += lookStep_;
        controls.mouseMove(mouseAt_);
    }
    // An action begun on frame 10 with a length of 5 is released on frame 15, and the next one
    // starts in that same call.
    if (frame < busyUntil_) return;
    // The action under way ends: everything held is let go.
    for (const auto& key : stickKeys_) controls.keyUp(key);
    stickKeys_.clear();
    if (looking_) controls.lookReleased();
    looking_ = false;
    if (!heldKey_.empty()) controls.keyUp(heldKey_);
    heldKey_.clear();
    if (mouseHeld_) controls.mouseUp(mouseAt_);
    mouseHeld_ = false;
    startSomething(world, controls);
}

void Monkey::startSomething(World& world, DesktopControls& controls) {
    const int pick = between(0, 99);
    // A default length; the button, key and tap branches overwrite it with shorter ones.
    busyUntil_ = frame_ + between(5, 90);
    if (pick < 35) {  // walk: one or two stick keys
        stickKeys_.push_back(kStickKeys[between(0, 3)]);
        // One walk in three draws a second key, which may be the same as the first.
        if (between(0, 2) == 0) stickKeys_.push_back(kStickKeys[between(0, 3)]);
        for (const auto& key : stickKeys_) controls.keyDown(key);
    } else if (pick < 60) {  // look around
        looking_ = true;
        lookStep_ = {static_cast<float>(between(-12, 12)), static_cast<float>(between(-6, 6))};
    } else if (pick < 80) {
        pressButton(world, controls);
    } else if (pick < 90) {  // a mapped key, held a moment
        heldKey_ = kButtonKeys[between(0, static_cast<int>(std::size(kButtonKeys)) - 1)];
        busyUntil_ = frame_ + between(1, 8);
        controls.keyDown(heldKey_);
    } else {
        tap(world, controls);
    }
}

void Monkey::pressButton(World& world, DesktopControls& controls) {
    auto buttons = visibleButtons(world);
    if (buttons.empty()) return tap(world, controls);
    mouseAt_ = buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
    // apply adds lookStep_ to a held mouse each frame, so a step left from an earlier look would
    // drag the press off the button.
    lookStep_ = {0, 0};
    mouseHeld_ = true;
    busyUntil_ = frame_ + between(1, 6);
    controls.mouseDown(mouseAt_);
}

void Monkey::tap(World& world, DesktopControls& controls) {
    const Vec2 screen = world.system<ui::UiSystem>().screenSize();
    // The upper bound is one less than the size: a width of 800 gives 0 to 799.
    mouseAt_ = {static_cast<float>(between(0, static_cast<int>(screen.x) - 1)),
                static_cast<float>(between(0, static_cast<int>(screen.y) - 1))};
    // Now and then the tap is a drag.
    lookStep_ =
        between(0, 3) == 0 ? Vec2(static_cast<float>(between(-15, 15)), static_cast<float>(between(-15, 15))) : Vec2(0);
    mouseHeld_ = true;
    busyUntil_ = frame_ + between(1, 20);
    controls.mouseDown(mouseAt_);
}

}  // namespace platform::app
