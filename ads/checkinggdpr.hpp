#pragma once
// The consent question about personalised adverts. It is asked on a first start before the
// title screen's buttons can be used; the answer is kept in "GDPRoption" (answered) and
// "GDPRconsentValue" (1 accepted, 0 refused) and passed to the advert manager at once. The
// question can be asked again from the options screen.
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"
#include "settings/keys.hpp"

namespace fivedays {

// Shows the consent panel instead of `menuButtons` while the question is unanswered.
void showConsentQuestionIfUnanswered(const platform::Settings& store, platform::GameObject& question,
                                     platform::GameObject& menuButtons);

class CheckingGDPR : public platform::Behaviour {
public:
    static constexpr const char* GDPR_MENU_SHOWN_KEY = keys::GDPRoption;
    static constexpr const char* GDPR_CONSENT_VALUE_KEY = keys::GDPRconsentValue;

    platform::Handle<platform::GameObject> adManager;  // not used
    platform::Handle<platform::GameObject> GDPRmenu;
    platform::Handle<platform::GameObject> menuButtons;
    platform::Handle<platform::GameObject> GDPR_Optionmenu;
    platform::Handle<platform::GameObject> menuButtons_Optionmenu;

    void awake() override;
    void start() override;
    void HandleConsentDecision(bool isAccepted);
    void AcceptGdprButton() { answer(*GDPRmenu, *menuButtons, true); }
    void RejectGdprButton() { answer(*GDPRmenu, *menuButtons, false); }
    void GDPR_OptionMenu();
    void AcceptGdprButton_OptionMenu() { answer(*GDPR_Optionmenu, *menuButtons_Optionmenu, true); }
    void RejectGdprButton_OptionMenu() { answer(*GDPR_Optionmenu, *menuButtons_Optionmenu, false); }

private:
    void answer(platform::GameObject& question, platform::GameObject& buttons, bool accepted);
};

// The same first-start check for a screen without the consent buttons.
class GDPROkOrNot : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> GDPRmenu;
    platform::Handle<platform::GameObject> menuButtons;

    void start() override;
};

// A privacy button that asks the consent question again.
class clickPrivacyOption : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> GDPRmenu;
    platform::Handle<platform::GameObject> menuButtons;
    platform::Handle<platform::ui::Button> btn1;

    void awake() override;
    void TaskOnClick();
};

// An options-screen helper of the consent question with no behaviour of its own.
class CheckingGDPRoption : public platform::Behaviour {};

}  // namespace fivedays
