#pragma once
#include <optional>

#include "platform/scene/component.hpp"
#include "platform/ui/geometry.hpp"

namespace platform::ui {

class Canvas;

// Where a widget sits, relative to its parent's rectangle (the nearest ancestor with a
// RectTransform, or the whole screen for a root Canvas's object). Values are in canvas units.
// The anchors are fractions of the parent's rectangle; the pivot is the fraction of this
// rectangle that sits at the anchored position; sizeDelta is the size beyond the anchors' span.
// The object's Transform (position, rotation, scale) is not used by the interface.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This rectangle laid out in a parent rectangle (canvas units).
    ScreenRect layoutIn(const ScreenRect& parent) const;
    // The rectangle in canvas units, relative to the canvas's bottom-left corner.
    ScreenRect canvasRect() const;
    // The rectangle in screen pixels.
    ScreenRect screenRect() const;
    // The size in canvas units (what game code calls the rectangle's width and height).
    Vec2 size() const;
    // The root canvas this rectangle belongs to, or null if it is not under one.
    Canvas* canvas() const;
};

// The screen point as a point in the rectangle's canvas units, with the pivot at the origin.
// Empty when the rectangle is not on a canvas or is flattened to nothing.
std::optional<Vec2> screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint);

}  // namespace platform::ui
