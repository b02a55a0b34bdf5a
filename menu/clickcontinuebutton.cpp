/*
 * Connects the play button to the change of scene: start hooks TaskOnClick to btn1, and a click
 * swaps the tip screen for the loading screen and then asks the world for the game scene.
 */
#include "menu/clickcontinuebutton.hpp"

#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void ClickContinueButton::start() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void ClickContinueButton::TaskOnClick() {
    if (buttonPressed) return;
    // Goes up before loadScene is called, so the screen is already active when the change is
    // requested.
    LoadingScreen->setActive(true);
    TipScreen->setActive(false);
    world().loadScene(keys::GameScene);
}

FIVEDAYS_DESCRIBE(ClickContinueButton, platform::Behaviour) {
    d.field("LoadingScreen", &ClickContinueButton::LoadingScreen)
        .field("TipScreen", &ClickContinueButton::TipScreen)
        .field("buttonPressed", &ClickContinueButton::buttonPressed)
        .field("btn1", &ClickContinueButton::btn1)
        .method("TaskOnClick", &ClickContinueButton::TaskOnClick);
}

}  // namespace fivedays
