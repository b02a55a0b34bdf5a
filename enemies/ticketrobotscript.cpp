#include "enemies/ticketrobotscript.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(TicketRobotScript)

}  // namespace fivedays
