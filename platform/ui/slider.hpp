#pragma once
#include "platform/ui/event.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

// A value between minValue and maxValue, left to right across the slider's rectangle. Pressing
// or dragging sets the value from the finger's position. setValue keeps the value in range (whole
// with wholeNumbers) and notifies the listeners only when it changes; setValueWithoutNotify shows
// a value without telling anyone. The fill rectangle's right anchor and the handle's anchors
// follow the value.
class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }

    void awake() override { setValueWithoutNotify(value); }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void showState() override;

private:
    float constrained(float v) const;
    void followFinger(const PointerEventData& e);
};

}  // namespace platform::ui
