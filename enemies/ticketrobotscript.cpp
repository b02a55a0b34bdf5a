#include "enemies/ticketrobotscript.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(TicketRobotScript, platform::Behaviour) {}

}  // namespace fivedays
