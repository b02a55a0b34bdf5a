#pragma once
// Pointer events and the handler interfaces game components implement to receive them:
//
//   class NewJoystickScript : public platform::Behaviour, public platform::ui::PointerDownHandler,
//                             public platform::ui::DragHandler, public platform::ui::PointerUpHandler { ... };
//
// An event goes to the first object, from the widget under the finger up through its parents,
// that has a live component implementing the handler (so a press on a button's label reaches
// the button).
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace platform {
class GameObject;
}

namespace platform::ui {

struct PointerEventData {
    int pointerId = 0;           // finger id; the mouse is finger 0
    Vec2 position{0};            // screen pixels, origin bottom-left
    Vec2 delta{0};               // movement since the previous event of this finger
    Vec2 pressPosition{0};       // where the finger went down
    Handle<GameObject> pressed;  // the object whose handler took the press, if any
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData&) = 0;
};

// Sent to the object that took the press, when that finger lifts; not sent if the object was
// hidden (or the handler switched off) in the meantime.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData&) = 0;
};

// Sent, for each movement of the finger, to the drag handler found where it went down.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData&) = 0;
};

// Sent when a finger lifts over the same click handler it pressed.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData&) = 0;
};

}  // namespace platform::ui
