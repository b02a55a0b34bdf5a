#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer.hpp"

namespace platform::ui {

// Base of the widgets a finger operates (buttons, toggles, drop-downs, sliders). A widget is
// interactive while it is live, `interactable` is on and no canvas group above it is locked.
// Its target graphic (its own Graphic unless the scene names another) is tinted while pressed
// and while not interactive.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // Multiplier for the target graphic's colour.
    Color tint() const;

    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onObjectDeactivated() override { pressed_ = false; }
    // Brings the widget's parts (check mark, caption, fill) in line with its value; the interface
    // calls it every frame.
    virtual void showState() {}

private:
    bool pressed_ = false;
};

}  // namespace platform::ui
