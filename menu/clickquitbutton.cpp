#include "menu/clickquitbutton.hpp"

#include "menu/buttonclicks.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void clickQuitButton::start() {
    if (!platform::app::Application::of(world()).canQuit()) gameObject().setActive(false);
}

void clickQuitButton::QuitTheGame() {
    menuButtons->setActive(false);
    clickSound(ljudHolder);
    platform::app::Application::of(world()).quit();
}

FIVEDAYS_DESCRIBE(clickQuitButton, platform::Behaviour) {
    d.field("menuButtons", &clickQuitButton::menuButtons)
        .field("ljudHolder", &clickQuitButton::ljudHolder)
        .method("QuitTheGame", &clickQuitButton::QuitTheGame);
}

}  // namespace fivedays
