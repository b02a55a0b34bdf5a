#include "enemies/moatmonstercontrols.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(MoatMonsterControls)

}  // namespace fivedays
