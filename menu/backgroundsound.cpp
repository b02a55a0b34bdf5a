#include "menu/backgroundsound.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(backgroundSound)

}  // namespace fivedays
