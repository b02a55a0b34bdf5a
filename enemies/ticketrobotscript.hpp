#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The station's ticket robot; the day opening switches it on.
class TicketRobotScript : public platform::Behaviour {
public:
    bool noTicket = true;              // the player has no ticket (yet)
    bool AfterDoorsActivated = false;  // the train doors answer their buttons
};

}  // namespace fivedays
