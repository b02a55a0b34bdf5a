#include "interaction/lockpickbutton.hpp"

#include "interaction/lockpickdoor.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/image.hpp"

namespace fivedays {

void lockpickButton::awake() {
    lockpickBar->fillAmount = 0;
}

void lockpickButton::update() {
    if (!PressButton) lockpickBar->fillAmount -= kDrainPerSecond * time().deltaTime();
    if (!seeLock) lockpickBar->fillAmount = 0;
}

void lockpickButton::onPointerDown(const platform::ui::PointerEventData&) {
    if (playerTaken) return;
    if (seeLock) {
        PressButton = true;
        rayHolder->lockpicking = true;
        lockpickSound->setActive(true);
    } else {
        lockpickBar->fillAmount = 0;
        rayHolder->lockpicking = false;
    }
}

void lockpickButton::onPointerUp(const platform::ui::PointerEventData&) {
    PressButton = false;
    rayHolder->lockpicking = false;
    lockpickSound->setActive(false);
}

FIVEDAYS_DESCRIBE(lockpickButton, platform::Behaviour) {
    using B = lockpickButton;
    d.field("layerMask", &B::layerMask)
        .field("gameController", &B::gameController)
        .field("lockpickBar", &B::lockpickBar)
        .field("PressButton", &B::PressButton)
        .field("rayHolder", &B::rayHolder)
        .field("seeLock", &B::seeLock)
        .field("playerTaken", &B::playerTaken)
        .field("lockpickSound", &B::lockpickSound)
        .field("nothingToUnlock", &B::nothingToUnlock);
}

}  // namespace fivedays
