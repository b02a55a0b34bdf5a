#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The station's ticket robot; the day opening switches it on.
class TicketRobotScript : public platform::Behaviour {
public:
    FIVEDAYS_COMPONENT(TicketRobotScript, platform::Behaviour, ())
};

}  // namespace fivedays
