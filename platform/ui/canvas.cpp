/*
 * Computes how many screen pixels one canvas unit takes, and registers a canvas with the UiSystem
 * when it is enabled.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/describe.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

float Canvas::scaleFactor(Vec2 screenSize) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // log2 of zero or less gives no usable number, so such a screen gets factor 1.
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // A 2560x720 screen against 1280x720 gives logs 1 and 0; at match 0.5 the factor is 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    return scaleFactor(world().system<UiSystem>().screenSize());
}

void Canvas::onEnable() {
    world().system<UiSystem>().addCanvas(*this);
}

FIVEDAYS_DESCRIBE(Canvas, Component) {
    d.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
}

}  // namespace platform::ui
