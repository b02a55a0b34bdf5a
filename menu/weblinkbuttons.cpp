/*
 * Opens the web page that a subclass names through link(); everything else is shared in the base.
 * Clicks reach TaskOnClick through btn1 or through a binding in the scene.
 */
#include "menu/weblinkbuttons.hpp"

#include "menu/buttonclicks.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void WebLinkButton::awake() {
    if (btn1) btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void WebLinkButton::start() {
    // The address is checked once, at start, and the whole object goes inactive if it is empty, so
    // a page configured later does not bring the button back.
    if (world().system<platform::app::Application>().address(link()).empty()) gameObject().setActive(false);
}

void WebLinkButton::TaskOnClick() {
    world().system<platform::app::Application>().openLink(link());
    if (ljudHolder) clickSound(ljudHolder);
}

FIVEDAYS_DESCRIBE_BASE(WebLinkButton, platform::Behaviour) {
    d.field("ljudHolder", &WebLinkButton::ljudHolder, platform::optional)
        .field("btn1", &WebLinkButton::btn1, platform::optional)
        .method("TaskOnClick", &WebLinkButton::TaskOnClick);
}
FIVEDAYS_DESCRIBE(ClickMoregamesButton, WebLinkButton) {}
FIVEDAYS_DESCRIBE(ClickRadioButton, WebLinkButton) {}
FIVEDAYS_DESCRIBE(clickMoreInfo, WebLinkButton) {
    d.method("GoToWebpage", &clickMoreInfo::GoToWebpage);
}
FIVEDAYS_DESCRIBE(clickMoreInfo2, WebLinkButton) {}

}  // namespace fivedays
