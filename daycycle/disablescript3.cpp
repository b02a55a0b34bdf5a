#include "daycycle/disablescript3.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(disablescript3)

}  // namespace fivedays
