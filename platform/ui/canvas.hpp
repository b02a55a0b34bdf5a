#pragma once
#include "platform/scene/component.hpp"

namespace platform::ui {

// The root of an interface: everything below it is laid out in canvas units, which are screen
// pixels divided by the scale factor. The scale factor comes from the reference resolution and
// the screen size, blending between matching the width (0) and the height (1) in log space, so
// that a layout made for 1280x720 keeps its proportions on any phone.
// Canvases draw in ascending sortOrder (equal orders in scene order); a higher order is on top.
// A Canvas below another Canvas is treated as a plain container of its parent.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    // Off: canvas units are screen pixels (scale factor 1).
    bool scaleWithScreenSize = true;

    float scaleFactor(Vec2 screenSize) const;
    float scaleFactor() const;  // for the world's current screen size

    void onEnable() override;
};

}  // namespace platform::ui
