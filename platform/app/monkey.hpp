#pragma once
// Seeded random input for soak runs (--monkey SEED): a restless player who pushes the stick in
// random directions and lets go, drags the look pad, presses whatever on-screen button is
// showing (the menu's among them, so scenes change the way a player changes them) and taps
// anywhere. Everything goes through the desktop controls, so a recorded monkey run replays as a
// script, and the same seed gives the same input (its generator is its own, not the game's).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {
class World;
}

namespace platform::app {

class DesktopControls;

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : random_(seed) {}
    // The input of one frame, before the frame runs.
    void apply(int frame, World& world, DesktopControls& controls);

private:
    int between(int low, int high);  // both included
    void startSomething(World& world, DesktopControls& controls);
    void pressButton(World& world, DesktopControls& controls);
    void tap(World& world, DesktopControls& controls);

    std::mt19937 random_;
    int busyUntil_ = 0;  // frame the current action ends
    std::vector<std::string> stickKeys_;
    Vec2 lookStep_{0};
    bool looking_ = false;
    std::string heldKey_;  // a mapped key held down
    bool mouseHeld_ = false;
    Vec2 mouseAt_{0};
    int frame_ = 0;
};

// Centres of the buttons a finger could press now (active, interactable, on a canvas), in
// window pixels from the top left, in scene order.
std::vector<Vec2> visibleButtons(World& world);

}  // namespace platform::app
