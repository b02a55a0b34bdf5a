#include "player/savesensitivitydata.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(saveSensitivityData)

}  // namespace fivedays
