#pragma once
#include "platform/ui/event.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

// An on/off switch. A click flips it. setIsOn notifies the value-changed listeners only when the
// state changes; setIsOnWithoutNotify (or writing isOn) shows a state without telling anyone.
// The check mark graphic is shown exactly while the toggle is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn = false;
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void onPointerClick(const PointerEventData&) override;
    void showState() override;
};

}  // namespace platform::ui
