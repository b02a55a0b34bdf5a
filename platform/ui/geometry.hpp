#pragma once
#include "platform/core/math.hpp"

namespace platform::ui {

// A rectangle in screen pixels. Screen space has its origin at the bottom-left corner with y up
// (as pointer positions and the renderer's viewport); immediate-mode labels alone are placed
// from the top-left corner (see Gui).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace platform::ui
