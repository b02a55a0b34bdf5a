#include "player/savesensitivitydata.hpp"

#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void saveSensitivityData::SaveData() { settings().setInt(keys::SensSlideData, static_cast<int>(sliderValue)); }

int storedSensitivity(platform::Settings& settings) {
    const int stored = settings.getInt(keys::SensSlideData);
    return stored == 0 ? saveSensitivityData::kDefaultSensitivity : stored;
}

FIVEDAYS_DESCRIBE(saveSensitivityData, platform::Behaviour) {
    d.field("sliderValue", &saveSensitivityData::sliderValue)
        .method("SaveData", &saveSensitivityData::SaveData);
}

}  // namespace fivedays
