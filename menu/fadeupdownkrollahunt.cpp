#include "menu/fadeupdownkrollahunt.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(fadeUpDownKrollaHunt)

}  // namespace fivedays
