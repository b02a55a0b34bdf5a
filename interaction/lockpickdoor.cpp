#include "interaction/lockpickdoor.hpp"

#include "interaction/lockhealth.hpp"
#include "interaction/lockpickbutton.hpp"
#include "interaction/look_ray.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/image.hpp"

namespace fivedays {

namespace {
constexpr int kLockLayers = (1 << 0) | (1 << 3);
}

void LockpickDoor::awake() {
    layerMask = kLockLayers;
    skillCheck = kFirstRate;
}

void LockpickDoor::update() {
    if (playerTaken || !haveFoundLockpick) return;
    const auto hit = look::cast(*SeeRay, static_cast<platform::physics::LayerMask>(layerMask), kReach);
    if (hit && hit->gameObject->tag() == "lockpickcollider") {
        buttonHolder->setActive(true);
        button->setEnabled(true);
        LockpickImage->setActive(false);
        if (!seeLockFirstTime) {
            seeLockFirstTime = true;
            HoldToPickLockText->setActive(true);
        }
        seeLock = true;
        setButtonSeesLock(true);
        if (lockpicking) pick(*hit->gameObject);
    } else if (seeLock) {
        lookedAway();
    }
}

void LockpickDoor::pick(platform::GameObject& lock) {
    auto& moving = buttonAnim->require<platform::anim::Animation>();
    moving.play("PicklockMove");
    lockpickBar->fillAmount += skillCheck * time().deltaTime();
    if (lockpickBar->fillAmount < 1) return;
    lockpickBar->fillAmount = 0;
    lock.require<lockHealth>().unlockingTheDoor();
    buttonHolder->setActive(false);
    button->setEnabled(false);
    LockpickImage->setActive(true);
    lockpicking = false;
    require<platform::audio::AudioSource>().playOneShot(unlockDoorSound);
    setButtonSeesLock(false);
    lockpickSound->setActive(false);
    moving.stop("PicklockMove");
    if (skillCheck < kFastRate) skillCheck += kRateStep;
}

void LockpickDoor::lookedAway() {
    seeLock = false;
    setButtonSeesLock(false);
    lockpickBar->fillAmount = 0;
    buttonHolder->setActive(false);
    button->setEnabled(false);
    LockpickImage->setActive(true);
    lockpicking = false;
    lockpickSound->setActive(false);
    buttonAnim->require<platform::anim::Animation>().stop("PicklockMove");
}

void LockpickDoor::setButtonSeesLock(bool sees) {
    button->gameObject().require<lockpickButton>().seeLock = sees;
}

FIVEDAYS_DESCRIBE(LockpickDoor, platform::Behaviour) {
    using L = LockpickDoor;
    d.field("layerMask", &L::layerMask)
        .field("gameController", &L::gameController)
        .field("button", &L::button)
        .field("lockpickBar", &L::lockpickBar)
        .field("buttonHolder", &L::buttonHolder)
        .field("buttonAnim", &L::buttonAnim)
        .field("SeeRay", &L::SeeRay)
        .field("LockpickImage", &L::LockpickImage)
        .field("lockpicking", &L::lockpicking)
        .field("playerTaken", &L::playerTaken)
        .field("player", &L::player)
        .field("joystick", &L::joystick)
        .field("joystickReset", &L::joystickReset)
        .field("crouchButton", &L::crouchButton)
        .field("lockpickSound", &L::lockpickSound)
        .field("unlockDoorSound", &L::unlockDoorSound)
        .field("skillCheck", &L::skillCheck)
        .field("haveFoundLockpick", &L::haveFoundLockpick)
        .field("seeLock", &L::seeLock)
        .field("seeLockFirstTime", &L::seeLockFirstTime)
        .field("HoldToPickLockText", &L::HoldToPickLockText);
}

}  // namespace fivedays
