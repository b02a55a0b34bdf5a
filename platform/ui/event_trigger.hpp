#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/event.hpp"
#include "platform/ui/pointer.hpp"

namespace platform::ui {

// Pointer events bound in scene data, for widgets whose press and release call methods of other
// components without a class of their own:
//   { "type": "EventTrigger", "pointerDown": [ {"target": "...", "method": "switchButtonDown"} ] }
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public DragHandler,
                     public PointerClickHandler {
public:
    Event<> pointerDown;
    Event<> pointerUp;
    Event<> drag;
    Event<> pointerClick;

    void onPointerDown(const PointerEventData&) override { pointerDown.invoke(*this, "pointerDown"); }
    void onPointerUp(const PointerEventData&) override { pointerUp.invoke(*this, "pointerUp"); }
    void onDrag(const PointerEventData&) override { drag.invoke(*this, "drag"); }
    void onPointerClick(const PointerEventData&) override { pointerClick.invoke(*this, "pointerClick"); }
};

}  // namespace platform::ui
