/*
 * Describes the robot's two flags by name; the class has no callbacks of its own.
 */
#include "enemies/ticketrobotscript.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(TicketRobotScript, platform::Behaviour) {
    d.field("noTicket", &TicketRobotScript::noTicket)
        .field("AfterDoorsActivated", &TicketRobotScript::AfterDoorsActivated);
}

}  // namespace fivedays
