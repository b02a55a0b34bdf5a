#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/slider.hpp"

namespace fivedays {

// The menu's look-sensitivity slider: writes the default to the store on a first start, shows the
// holder's value and hands every change to the holder, which stores it at once.
class SensitivitySlider : public platform::Behaviour {
public:
    float hSliderValue = 0;
    platform::Handle<platform::ui::Slider> slider;
    platform::Handle<platform::GameObject> savedValue;  // carries saveSensitivityData

    void awake() override;
    // Bound to the slider's value-changed event.
    void DragSlider(float value);
};

}  // namespace fivedays
