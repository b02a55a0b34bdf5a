/*
 * Leads the player from screen to screen by switching objects on and off, with a click sound at
 * each step, until the tip screen's button loads the game scene. The continue buttons attach their
 * handlers to btn1 in awake, while the play button exposes ClickYesButton to be bound from
 * outside. Each handler returns at once while its own buttonPressed is true; the flags are
 * separate, so one button never blocks another.
 */
#include "menu/startflow.hpp"

#include "menu/buttonclicks.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void ClickPlayButton::ClickYesButton() {
    if (buttonPressed) return;
    // Set before the screens change, so a second tap does nothing until onEnable clears the flag.
    buttonPressed = true;
    StartButtons->setActive(false);
    clickSound(ljudHolder);
    OptionButtons->setActive(true);
    KrollaLogo->play("KrollaText");
}

void ClickContinueButton3::awake() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void ClickContinueButton3::TaskOnClick() {
    // The flag is read here but not set, so another tap runs the same steps again and leaves both
    // screens in the same state.
    if (buttonPressed) return;
    TipScreen->setActive(true);
    MissionScreen->setActive(false);
    clickSound(ljudHolder);
}

void ClickContinueButton::awake() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

// On the first tap the flag is set, the screens change and one load is queued with a delay of 0. A
// second tap returns at the check, so no second load is queued. This class never clears the flag
// again.
void ClickContinueButton::TaskOnClick() {
    if (buttonPressed) return;
    buttonPressed = true;  // one load, however often it is tapped
    LoadingScreen->setActive(true);
    clickSound(ljudHolder);
    TipScreen->setActive(false);
    // A delayed call runs on while this button's screen is hidden, and never in this frame.
    invoke([this] { world().loadScene(keys::GameScene); }, 0);
}

void ClickContinueButton2::awake() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

// Loads no scene itself, unlike ClickContinueButton; it puts up the loading screen and hides the
// whole button group.
void ClickContinueButton2::TaskOnClick() {
    if (buttonPressed) return;
    LoadingScreen->setActive(true);
    allButtons->setActive(false);
    clickSound(ljudHolder);
}

FIVEDAYS_DESCRIBE(ClickPlayButton, platform::Behaviour) {
    d.field("StartButtons", &ClickPlayButton::StartButtons)
        .field("OptionButtons", &ClickPlayButton::OptionButtons)
        .field("ljudHolder", &ClickPlayButton::ljudHolder)
        .field("KrollaLogo", &ClickPlayButton::KrollaLogo)
        .field("buttonPressed", &ClickPlayButton::buttonPressed)
        .method("ClickYesButton", &ClickPlayButton::ClickYesButton);
}

FIVEDAYS_DESCRIBE(ClickContinueButton3, platform::Behaviour) {
    d.field("TipScreen", &ClickContinueButton3::TipScreen)
        .field("MissionScreen", &ClickContinueButton3::MissionScreen)
        .field("ljudHolder", &ClickContinueButton3::ljudHolder)
        .field("buttonPressed", &ClickContinueButton3::buttonPressed)
        .field("btn1", &ClickContinueButton3::btn1)
        .method("TaskOnClick", &ClickContinueButton3::TaskOnClick);
}

FIVEDAYS_DESCRIBE(ClickContinueButton, platform::Behaviour) {
    d.field("LoadingScreen", &ClickContinueButton::LoadingScreen)
        .field("ljudHolder", &ClickContinueButton::ljudHolder)
        .field("TipScreen", &ClickContinueButton::TipScreen)
        .field("buttonPressed", &ClickContinueButton::buttonPressed)
        .field("btn1", &ClickContinueButton::btn1)
        .method("TaskOnClick", &ClickContinueButton::TaskOnClick);
}

FIVEDAYS_DESCRIBE(ClickContinueButton2, platform::Behaviour) {
    d.field("LoadingScreen", &ClickContinueButton2::LoadingScreen)
        .field("allButtons", &ClickContinueButton2::allButtons)
        .field("ljudHolder", &ClickContinueButton2::ljudHolder)
        .field("buttonPressed", &ClickContinueButton2::buttonPressed)
        .field("btn1", &ClickContinueButton2::btn1)
        .method("TaskOnClick", &ClickContinueButton2::TaskOnClick);
}

}  // namespace fivedays
