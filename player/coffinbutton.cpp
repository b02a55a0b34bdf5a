/*
 * Carries out the two halves of hiding in a coffin, on top of the player swap that HidingButton
 * provides. hide() and leave() mirror each other: each swaps the view, sets the lid's angle,
 * switches the controls and plays its sound.
 */
#include "player/coffinbutton.hpp"

#include "menu/soundeffects.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

constexpr platform::Vec3 kViewRotation{0, -180, 0};

// Takes pointers to the handles and skips the empty ones, which lets the optional spray objects be
// missing from a scene.
void setShown(std::initializer_list<const HidingButton::Object*> objects, bool shown) {
    for (const auto* obj : objects)
        if (*obj) (*obj)->setActive(shown);
}

}  // namespace

void CoffinHideButton::hide() {
    swapPlayerFor(*inCoffin);
    // The view starts from the same direction on every entry, wherever it was turned last time.
    underBedCam->transform().setLocalEulerAngles(kViewRotation);
    coffinLock->transform().setLocalEulerAngles({lockRotXNer, 0, 0});
    // leave() shows only the first six of these again; the pickup button, door button and mitten
    // ring stay as they are.
    setShown({&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder,
              &sprayButtonHolder, &pickupButton, &openDoorButton, &mittenRing},
             false);
    soundHolder->require<soundEffects>().CoffinIn();
}

void CoffinHideButton::leave() {
    bringPlayerBack(*inCoffin, {0, 0, 0});
    coffinLock->transform().setLocalEulerAngles({lockRotXUpp, 0, 0});
    setShown(
        {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder, &sprayButtonHolder},
        true);
    setShown({&spraySoundholder, &sprayParticle}, false);
    soundHolder->require<soundEffects>().CoffinUt();
}

FIVEDAYS_DESCRIBE_BASE(CoffinHideButton, HidingButton) {
    d.field("inCoffin", &CoffinHideButton::inCoffin)
        .field("underBedCam", &CoffinHideButton::underBedCam)
        .field("coffinLock", &CoffinHideButton::coffinLock)
        .field("lockRotXNer", &CoffinHideButton::lockRotXNer)
        .field("lockRotXUpp", &CoffinHideButton::lockRotXUpp)
        .field("shootGunButtonHolder", &CoffinHideButton::shootGunButtonHolder)
        .field("sprayButtonHolder", &CoffinHideButton::sprayButtonHolder)
        .field("spraySoundholder", &CoffinHideButton::spraySoundholder, platform::optional)
        .field("sprayParticle", &CoffinHideButton::sprayParticle, platform::optional);
}
FIVEDAYS_DESCRIBE(coffinButton, CoffinHideButton) {}
FIVEDAYS_DESCRIBE(coffinButtonBackyard, CoffinHideButton) {}

}  // namespace fivedays
