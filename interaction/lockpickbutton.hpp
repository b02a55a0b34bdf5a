#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/pointer.hpp"

namespace platform::ui {
class Image;
}

namespace fivedays {

class LockpickDoor;

// The hold-to-pick button: held on a lock it lets the lock-picking ray fill the bar; let go, the
// bar drains at one full bar per second.
class lockpickButton : public platform::Behaviour,
                       public platform::ui::PointerDownHandler,
                       public platform::ui::PointerUpHandler {
public:
    static constexpr float kDrainPerSecond = 1;

    int layerMask = 0;
    platform::Handle<platform::GameObject> gameController;
    platform::Handle<platform::ui::Image> lockpickBar;
    bool PressButton = false;
    platform::Handle<LockpickDoor> rayHolder;
    bool seeLock = false;  // the ray rests on a lock (written by LockpickDoor)
    bool playerTaken = false;
    platform::Handle<platform::GameObject> lockpickSound, nothingToUnlock;

    void awake() override;
    void update() override;
    void onPointerDown(const platform::ui::PointerEventData&) override;
    void onPointerUp(const platform::ui::PointerEventData&) override;
};

}  // namespace fivedays
