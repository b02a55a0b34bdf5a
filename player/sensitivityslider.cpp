#include "player/sensitivityslider.hpp"

#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "player/savesensitivitydata.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void SensitivitySlider::awake() {
    int stored = settings().getInt(keys::SensSlideData);
    if (stored == 0) {
        stored = saveSensitivityData::kDefaultSensitivity;
        settings().setInt(keys::SensSlideData, stored);
    }
    hSliderValue = static_cast<float>(stored);
    auto* holder = savedValue->getComponent<saveSensitivityData>();
    // A holder nobody has filled yet (the menu's own, on its first load) takes the stored value,
    // so the slider never shows, and the game never uses, a sensitivity of 0.
    if (holder->sliderValue == 0) holder->sliderValue = hSliderValue;
    slider->setValue(holder->sliderValue);
}

void SensitivitySlider::DragSlider(float value) {
    hSliderValue = value;
    savedValue->getComponent<saveSensitivityData>()->sliderValue = value;
}

FIVEDAYS_DESCRIBE(SensitivitySlider, platform::Behaviour) {
    d.field("slider", &SensitivitySlider::slider)
        .field("savedValue", &SensitivitySlider::savedValue)
        .method("DragSlider", &SensitivitySlider::DragSlider);
}

}  // namespace fivedays
