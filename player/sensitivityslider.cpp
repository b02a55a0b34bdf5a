#include "player/sensitivityslider.hpp"

#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "player/savesensitivitydata.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void SensitivitySlider::awake() {
    const int sensitivity = game_mode::sensitivity(settings());
    // The first showing stores the default, so the store holds what the slider shows.
    if (settings().getInt(keys::SensSlideData) != sensitivity) settings().setInt(keys::SensSlideData, sensitivity);
    hSliderValue = static_cast<float>(sensitivity);
    auto& holder = savedValue->require<saveSensitivityData>();
    // A holder nobody has filled yet (the menu's own, on its first load) takes the stored value,
    // so the slider never shows, and the game never uses, a sensitivity of 0.
    if (holder.sliderValue == 0) holder.sliderValue = hSliderValue;
    slider->setValue(holder.sliderValue);
}

void SensitivitySlider::DragSlider(float value) {
    hSliderValue = value;
    auto& holder = savedValue->require<saveSensitivityData>();
    holder.sliderValue = value;
    // Kept at once, like every other option, so a sensitivity set in the menu is the game's.
    holder.SaveData();
}

FIVEDAYS_DESCRIBE(SensitivitySlider, platform::Behaviour) {
    d.field("slider", &SensitivitySlider::slider)
        .field("savedValue", &SensitivitySlider::savedValue)
        .method("DragSlider", &SensitivitySlider::DragSlider);
}

}  // namespace fivedays
