#include "weapons/plasmagunchecker.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(plasmaGunChecker)

}  // namespace fivedays
