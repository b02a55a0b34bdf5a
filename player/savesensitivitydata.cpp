#include "player/savesensitivitydata.hpp"

#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void saveSensitivityData::SaveData() { settings().setInt(keys::SensSlideData, static_cast<int>(sliderValue)); }

int storedSensitivity(platform::Settings& settings) {
    const int stored = settings.getInt(keys::SensSlideData);
    return stored == 0 ? saveSensitivityData::kDefaultSensitivity : stored;
}

FIVEDAYS_REGISTER(saveSensitivityData)

}  // namespace fivedays
