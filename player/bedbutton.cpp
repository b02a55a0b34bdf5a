/*
 * Toggles the player between standing in the room and lying under a bed. A tap reaches
 * TaskOnClick, which branches on PlayerHiding into the hide or leave of the concrete bed; these
 * run the shared swap helpers first and then set controls, sound and, for beds 1 to 3, the
 * enemies. The helpers write PlayerHiding themselves, so the picture is refreshed only after the
 * branch has run.
 */
#include "player/bedbutton.hpp"

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "menu/soundeffects.hpp"
#include "platform/scene/describe.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/newjoystickscript.hpp"
#include "player/playercrawl.hpp"

namespace fivedays {

namespace {

constexpr platform::Vec3 kViewRotation{0, 90, 0};

// The list holds the addresses of handle members, so no handle is copied. It lives until the call
// ends, which is long enough for this loop.
void setShown(std::initializer_list<const HidingButton::Object*> objects, bool shown) {
    for (const auto* obj : objects) (*obj)->setActive(shown);
}

}  // namespace

// ---- what every hiding button does --------------------------------------------------------------

void HidingButton::awake() {
    // Registered here and not in onEnable, which runs again whenever the button comes back: a
    // second listener would make one tap toggle twice.
    btn1->require<platform::ui::Button>().onClick.addListener(*this, [this] { TaskOnClick(); });
    PlayerHiding = false;
    showPicture();
}

void HidingButton::onEnable() {
    showPicture();
}

void HidingButton::TaskOnClick() {
    if (PlayerHiding)
        leave();
    else
        hide();
    showPicture();
}

void HidingButton::swapPlayerFor(platform::GameObject& view) {
    // The player goes inactive before the view comes up, and bringPlayerBack drops the view before
    // he returns, so the helpers never have both active at once.
    player->setActive(false);
    PlayerHiding = true;
    view.setActive(true);
}

void HidingButton::bringPlayerBack(platform::GameObject& view, const platform::Vec3& localRotation) {
    view.setActive(false);
    // He is moved while still inactive, so he is already at the exit point when he becomes active.
    // The rotation follows activation and is relative to his parent.
    player->transform().setPosition(playerPosition->transform().position());
    player->setActive(true);
    player->transform().setLocalEulerAngles(localRotation);
    PlayerHiding = false;
}

void HidingButton::showPicture() {
    button->require<platform::ui::Image>().sprite = PlayerHiding ? UnhideTexture : hideTexture;
}

// ---- beds 1 to 3 ---------------------------------------------------------------------------------

template <class F>
void BedHideButton::onBoth(F&& write) const {
    // The callable runs once for each enemy class, so it must accept both types, and the fields it
    // writes need the same names in both.
    write(krolla->require<EnemyAIKrolla>());
    write(granpa->require<EnemyAIGrandpa>());
}

// bed() counts from 1 and the array from 0, so bed 2 writes whichBed[1], which is hidingUnderBed2.
// The flags of the other two beds are left alone.
void BedHideButton::tellEnemies(bool under) const {
    onBoth([&](auto& enemy) {
        enemy.playerHidingUnderBed = under;
        bool* const whichBed[] = {&enemy.hidingUnderBed1, &enemy.hidingUnderBed2, &enemy.hidingUnderBed3};
        *whichBed[bed() - 1] = under;
        // Cleared on the way under only; coming out does not set it again.
        if (under) enemy.playerNearKrolla = false;
    });
}

void BedHideButton::hide() {
    swapPlayerFor(*underBed);
    // Set on every hide, so a turn left from an earlier stay does not carry over.
    underBedCam->transform().setLocalEulerAngles(kViewRotation);
    tellEnemies(true);
    auto& ghost = vexandria->require<EnemyAIVexandria>();
    ghost.vexandriaPassive = true;
    ghost.Teleportaway();
    setShown({&joystick, &crouchButton, &shootButtonHolder, &optionButton, &dropButtonHolder, &pickupButton,
              &openDoorButton, &mittenRing},
             false);
    soundHolder->require<soundEffects>().underBed();
}

void BedHideButton::leave() {
    bringPlayerBack(*underBed, {0, 0, 0});
    tellEnemies(false);
    vexandria->require<EnemyAIVexandria>().vexandriaPassive = false;
    // Shorter than the list in hide: pickupButton, openDoorButton and mittenRing are not shown
    // again from here.
    setShown({&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &optionButton}, true);
    joystickScript->require<NewJoystickScript>().resetJoystick();
    soundHolder->require<soundEffects>().fromBed();
    playerHukaKnapp->require<playerCrawl>().standUpFromBed();
    // Air time counted before he hid must not carry over to the returned player.
    player->require<FPSControllerNEW>().timeInAir = 0;
}

// ---- bed 4 ---------------------------------------------------------------------------------------

void bedButton4::hide() {
    swapPlayerFor(*underBed);
    underBedCam->transform().setLocalEulerAngles(kViewRotation);
    setShown({&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder,
              &throwButtonHolder, &pickupButton, &openDoorButton, &mittenRing},
             false);
    soundHolder->require<soundEffects>().underBed();
}

void bedButton4::leave() {
    // He comes out with the same 90 degree yaw that the camera had, where beds 1 to 3 turn him to
    // zero.
    bringPlayerBack(*underBed, kViewRotation);
    setShown(
        {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder, &throwButtonHolder},
        true);
    soundHolder->require<soundEffects>().fromBed();
}

// ---- descriptions --------------------------------------------------------------------------------

FIVEDAYS_DESCRIBE_BASE(HidingButton, platform::Behaviour) {
    // The strings are separate from the C++ identifiers, so renaming a member does not change its
    // registered name.
    d.field("player", &HidingButton::player)
        .field("playerPosition", &HidingButton::playerPosition)
        .field("PlayerHiding", &HidingButton::PlayerHiding)
        .field("joystick", &HidingButton::joystick)
        .field("crouchButton", &HidingButton::crouchButton)
        .field("soundHolder", &HidingButton::soundHolder)
        .field("dropButtonHolder", &HidingButton::dropButtonHolder)
        .field("shootButtonHolder", &HidingButton::shootButtonHolder)
        .field("pickupButton", &HidingButton::pickupButton)
        .field("openDoorButton", &HidingButton::openDoorButton)
        .field("mittenRing", &HidingButton::mittenRing)
        .field("hideTexture", &HidingButton::hideTexture)
        .field("UnhideTexture", &HidingButton::UnhideTexture)
        .field("button", &HidingButton::button)
        .field("btn1", &HidingButton::btn1)
        .method("TaskOnClick", &HidingButton::TaskOnClick);
}

FIVEDAYS_DESCRIBE_BASE(BedHideButton, HidingButton) {
    d.field("krolla", &BedHideButton::krolla)
        .field("granpa", &BedHideButton::granpa)
        .field("vexandria", &BedHideButton::vexandria)
        .field("underBed", &BedHideButton::underBed)
        .field("underBedCam", &BedHideButton::underBedCam)
        .field("joystickScript", &BedHideButton::joystickScript)
        .field("optionButton", &BedHideButton::optionButton)
        .field("playerHukaKnapp", &BedHideButton::playerHukaKnapp);
}
// The three beds differ only in bed(), so they add nothing to the base description.
FIVEDAYS_DESCRIBE(bedButton, BedHideButton) {}
FIVEDAYS_DESCRIBE(bedButton2, BedHideButton) {}
FIVEDAYS_DESCRIBE(bedButton3, BedHideButton) {}

FIVEDAYS_DESCRIBE(bedButton4, HidingButton) {
    d.field("underBed", &bedButton4::underBed)
        .field("underBedCam", &bedButton4::underBedCam)
        .field("shootGunButtonHolder", &bedButton4::shootGunButtonHolder)
        .field("throwButtonHolder", &bedButton4::throwButtonHolder);
}

}  // namespace fivedays
