/*
 * Quits the app from the title screen, and takes the button away at start where the application
 * reports that it cannot quit.
 */
#include "menu/clickquitbutton.hpp"

#include "menu/buttonclicks.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void clickQuitButton::start() {
    if (!world().system<platform::app::Application>().canQuit()) gameObject().setActive(false);
}

void clickQuitButton::QuitTheGame() {
    // The menu buttons go first, so no other one can be pressed while the app is closing.
    menuButtons->setActive(false);
    clickSound(ljudHolder);
    world().system<platform::app::Application>().quit();
}

FIVEDAYS_DESCRIBE(clickQuitButton, platform::Behaviour) {
    d.field("menuButtons", &clickQuitButton::menuButtons)
        .field("ljudHolder", &clickQuitButton::ljudHolder)
        .method("QuitTheGame", &clickQuitButton::QuitTheGame);
}

}  // namespace fivedays
