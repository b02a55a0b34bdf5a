/*
 * Copies the held slider value into the settings store as an int: 149.9 becomes 149, and 0.7
 * becomes 0, which game_mode::sensitivity() reads as 150.
 */
#include "player/savesensitivitydata.hpp"

#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void saveSensitivityData::SaveData() {
    settings().setInt(keys::SensSlideData, static_cast<int>(sliderValue));
}

FIVEDAYS_DESCRIBE(saveSensitivityData, platform::Behaviour) {
    d.field("sliderValue", &saveSensitivityData::sliderValue).method("SaveData", &saveSensitivityData::SaveData);
}

}  // namespace fivedays
