#pragma once
#include "platform/ui/event.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

// Clicked when a finger lifts over the button it pressed, while the button is interactive.
// Scene data binds handlers as "onClick": [ {"target": "...", "component": "...", "method": "..."} ];
// game code adds, removes or replaces listeners: button.onClick.addListener(*this, [this] { TaskOnClick(); }).
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    // Clicks from code (the front end's key for an on-screen button), as a finger would.
    void click();
    void onPointerClick(const PointerEventData&) override { click(); }
};

}  // namespace platform::ui
