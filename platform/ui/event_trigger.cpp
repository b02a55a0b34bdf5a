#include "platform/ui/event_trigger.hpp"

namespace platform::ui {

FIVEDAYS_REGISTER(EventTrigger)

}  // namespace platform::ui
