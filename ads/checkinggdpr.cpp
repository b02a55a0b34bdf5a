/*
 * Asks the consent question, stores the answer and tells the advert manager. Each screen shows
 * either the question panel or its buttons, and the stored GDPRoption value picks which one at
 * start. The answer buttons all go through answer, which swaps the panels back and calls
 * HandleConsentDecision. The manager receives no value from here; it reads the settings itself.
 */
#include "ads/checkinggdpr.hpp"

#include "ads/applovinadsmanager.hpp"
#include "menu/normalplay.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void showConsentQuestionIfUnanswered(const platform::Settings& store, platform::GameObject& question,
                                     platform::GameObject& menuButtons) {
    // A stored 0 shows the question and hides the buttons; a stored 1 does the reverse, so the two
    // are not active together.
    const bool unanswered = store.getInt(keys::GDPRoption) == 0;
    question.setActive(unanswered);
    menuButtons.setActive(!unanswered);
}

void CheckingGDPR::awake() {
    restoreNormalPlay(world(), PausedAudio::Resumed);
}

void CheckingGDPR::start() {
    // Both handles are dereferenced without a check, so the scene has to fill them in.
    showConsentQuestionIfUnanswered(settings(), *GDPRmenu, *menuButtons);
    soundBackOn(world());
}

// Both settings must be written before consentAnswered, which reads the answer back from the
// store. If there is no kept manager yet, the stored answer is enough: the manager's start picks
// it up.
void CheckingGDPR::HandleConsentDecision(bool isAccepted) {
    settings().setInt(GDPR_MENU_SHOWN_KEY, 1);
    settings().setInt(GDPR_CONSENT_VALUE_KEY, isAccepted ? 1 : 0);
    if (AppLovinAdsManager* manager = AppLovinAdsManager::Instance(world())) manager->consentAnswered();
}

// Opens the question whatever is stored. The earlier answer stays in force until a new one is
// given.
void CheckingGDPR::GDPR_OptionMenu() {
    GDPR_Optionmenu->setActive(true);
    menuButtons_Optionmenu->setActive(false);
}

// The caller passes the panel pair, so the title screen and the options screen share one path for
// accepting and refusing.
void CheckingGDPR::answer(platform::GameObject& question, platform::GameObject& buttons, bool accepted) {
    question.setActive(false);
    buttons.setActive(true);
    HandleConsentDecision(accepted);
}

void GDPROkOrNot::start() {
    showConsentQuestionIfUnanswered(settings(), *GDPRmenu, *menuButtons);
    soundBackOn(world());
}

void clickPrivacyOption::awake() {
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

// Only swaps the panels; nothing is stored until the player answers.
void clickPrivacyOption::TaskOnClick() {
    GDPRmenu->setActive(true);
    menuButtons->setActive(false);
}

FIVEDAYS_DESCRIBE(CheckingGDPR, platform::Behaviour) {
    d.field("adManager", &CheckingGDPR::adManager, platform::optional)
        .field("GDPRmenu", &CheckingGDPR::GDPRmenu)
        .field("menuButtons", &CheckingGDPR::menuButtons)
        .field("GDPR_Optionmenu", &CheckingGDPR::GDPR_Optionmenu)
        .field("menuButtons_Optionmenu", &CheckingGDPR::menuButtons_Optionmenu)
        .method("HandleConsentDecision", &CheckingGDPR::HandleConsentDecision)
        .method("AcceptGdprButton", &CheckingGDPR::AcceptGdprButton)
        .method("RejectGdprButton", &CheckingGDPR::RejectGdprButton)
        .method("GDPR_OptionMenu", &CheckingGDPR::GDPR_OptionMenu)
        .method("AcceptGdprButton_OptionMenu", &CheckingGDPR::AcceptGdprButton_OptionMenu)
        .method("RejectGdprButton_OptionMenu", &CheckingGDPR::RejectGdprButton_OptionMenu);
}

FIVEDAYS_DESCRIBE(GDPROkOrNot, platform::Behaviour) {
    d.field("GDPRmenu", &GDPROkOrNot::GDPRmenu).field("menuButtons", &GDPROkOrNot::menuButtons);
}

FIVEDAYS_DESCRIBE(clickPrivacyOption, platform::Behaviour) {
    d.field("GDPRmenu", &clickPrivacyOption::GDPRmenu)
        .field("menuButtons", &clickPrivacyOption::menuButtons)
        .field("btn1", &clickPrivacyOption::btn1)
        .method("TaskOnClick", &clickPrivacyOption::TaskOnClick);
}

FIVEDAYS_DESCRIBE(CheckingGDPRoption, platform::Behaviour) {}

}  // namespace fivedays
