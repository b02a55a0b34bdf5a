#include "menu/clickcontinuebutton.hpp"

#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void ClickContinueButton::start() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void ClickContinueButton::TaskOnClick() {
    if (buttonPressed) return;
    LoadingScreen->setActive(true);
    TipScreen->setActive(false);
    world().loadScene(keys::GameScene);
}

FIVEDAYS_REGISTER(ClickContinueButton)

}  // namespace fivedays
