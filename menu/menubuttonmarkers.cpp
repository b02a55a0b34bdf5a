/*
 * Describes the components that the menu's buttons carry as mere markers. They hold no logic, so
 * adding or removing one here changes which types are described, not what a button does.
 */
#include "menu/menubuttonmarkers.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

// The object handles are marked optional, unlike the plain flag buttonPressed, since no code in
// this class follows them.
FIVEDAYS_DESCRIBE(ClickOptionButton, platform::Behaviour) {
    d.field("ljudHolder", &ClickOptionButton::ljudHolder, platform::optional)
        .field("buttonPressed", &ClickOptionButton::buttonPressed)
        .field("buttonsounds", &ClickOptionButton::buttonsounds, platform::optional)
        .field("OptionsMenu", &ClickOptionButton::OptionsMenu, platform::optional)
        .field("MenuButtons", &ClickOptionButton::MenuButtons, platform::optional)
        .field("noAdsButton", &ClickOptionButton::noAdsButton, platform::optional);
}

// The twelve types from here on have no members, so their descriptions are empty; each still needs
// its own entry to be known as a separate type.
FIVEDAYS_DESCRIBE(ClickBackButton, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(ClickCloseButton, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(CloseOptionButton, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(PressBackButton, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(PressCloseButton, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(PressOptionButton, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(PressNoThanks, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(QuitApp, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(ControlMenu, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(ControllerScene, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(PlayWithKrollaGrampsOrBoth, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(bomDestroyTrigger, platform::Behaviour) {}

}  // namespace fivedays
