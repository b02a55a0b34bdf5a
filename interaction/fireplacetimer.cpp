#include "interaction/fireplacetimer.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(FireplaceTimer)

}  // namespace fivedays
