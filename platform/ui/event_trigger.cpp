/*
 * Maps the trigger's four events to scene-data keys of the same names, so that their bindings can
 * be loaded.
 */
#include "platform/ui/event_trigger.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

FIVEDAYS_DESCRIBE(EventTrigger, Component) {
    d.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("drag", &EventTrigger::drag)
        .field("pointerClick", &EventTrigger::pointerClick);
}

}  // namespace platform::ui
