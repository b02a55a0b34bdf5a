#pragma once
// What the renderer draws for the interface, back to front, in screen pixels (origin
// bottom-left, y up, as the GL viewport). Colours carry their final alpha (colour, cross-fade,
// canvas groups, widget tint).
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/geometry.hpp"
#include "platform/ui/text.hpp"

namespace platform::ui {

struct DrawQuad {
    ScreenRect rect;
    Vec4 uv{0, 0, 1, 1};  // texture coordinates of the rectangle's corners (u0, v0, u1, v1), v up
    Color color;
    std::string texture;  // a texture asset name; empty: a plain rectangle of the colour
    // A radial fill: draw only the share `radialFill` of the rectangle, clockwise from the top.
    bool radial = false;
    float radialFill = 1;
};

struct DrawText {
    ScreenRect rect;
    std::string text;
    std::string font;
    float fontSize = 14;  // pixels
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

using DrawItem = std::variant<DrawQuad, DrawText>;
using DrawList = std::vector<DrawItem>;

}  // namespace platform::ui
