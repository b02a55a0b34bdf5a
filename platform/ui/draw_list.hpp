#pragma once
// What the renderer draws for the interface, back to front, in screen pixels (origin
// bottom-left, y up, as the GL viewport). Colours carry their final alpha (colour, cross-fade,
// canvas groups, widget tint). Names and texts are viewed in the widgets' own strings, so the list
// holds until the interface changes.
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/geometry.hpp"
#include "platform/ui/text.hpp"

namespace platform::render {
struct Texture;
}

namespace platform::ui {

struct DrawQuad {
    ScreenRect rect;
    Vec4 uv{0, 0, 1, 1};  // texture coordinates of the rectangle's corners (u0, v0, u1, v1), v up
    Color color;
    std::string_view texture;                  // a texture asset name; empty: a plain rectangle of the colour
    const render::Texture* picture = nullptr;  // the texture, when the widget has it already
    // A radial fill: draw only the share `radialFill` of the rectangle, clockwise from the top.
    bool radial = false;
    float radialFill = 1;
};

struct DrawText {
    ScreenRect rect;
    std::string_view text;
    std::string_view font;
    float fontSize = 14;  // pixels
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

using DrawItem = std::variant<DrawQuad, DrawText>;
using DrawList = std::vector<DrawItem>;

}  // namespace platform::ui
