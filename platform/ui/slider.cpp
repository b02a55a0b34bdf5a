/*
 * Turns a finger's position into a value and the value into anchors. Press and drag both go
 * through followFinger, which ends in setValue; that constrains and stores the value and moves the
 * parts before it notifies, so a listener sees the slider already updated.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/describe.hpp"

namespace platform::ui {

float Slider::constrained(float v) const {
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    // std::clamp needs its limits in order, hence the sorting above. NaN would pass through it,
    // and since NaN never equals itself, setValue would notify on each call.
    v = std::isnan(v) ? low : std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = constrained(v);
    if (v == value) return;
    value = v;
    showState();
    onValueChanged.invoke(*this, "onValueChanged", value);
}

void Slider::setValueWithoutNotify(float v) {
    value = constrained(v);
    showState();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Limits 10 and 20 with value 15 give 0.5; swapped limits give 0.5 as well.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    followFinger(e);
}

void Slider::onDrag(const PointerEventData& e) {
    followFinger(e);
}

void Slider::followFinger(const PointerEventData& e) {
    if (!isInteractable()) return;
    auto* rect = getComponent<RectTransform>();
    if (!rect) return;
    ScreenRect r = rect->screenRect();
    if (r.width <= 0) return;
    setNormalizedValue(std::clamp((e.position.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::showState() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = n;
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

FIVEDAYS_DESCRIBE(Slider, Selectable) {
    d.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fillRect, optional)
        .field("handleRect", &Slider::handleRect, optional)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace platform::ui
