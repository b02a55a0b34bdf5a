#pragma once
// Buttons that open one of the game's web pages in the device's browser: the maker's other games,
// a video, and the maker's site (from the consent question). Each names its page; the address is
// configuration of the build (platform/app/application.hpp), never scene data. A button whose
// page the build does not configure is hidden.
#include "platform/app/application.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

class WebLinkButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> ljudHolder;  // carries ButtonClicks; none: no sound
    platform::Handle<platform::ui::Button> btn1;        // bound when created; none: bound in the scene

    void awake() override;
    void start() override;
    void TaskOnClick();

protected:
    virtual platform::app::WebLink link() const = 0;
};

class ClickMoregamesButton : public WebLinkButton {
protected:
    platform::app::WebLink link() const override { return platform::app::WebLink::MoreGames; }
};

class ClickRadioButton : public WebLinkButton {
protected:
    platform::app::WebLink link() const override { return platform::app::WebLink::Video; }
};

// The consent question's "more information" link, bound in the scene to GoToWebpage.
class clickMoreInfo : public WebLinkButton {
public:
    void GoToWebpage() { TaskOnClick(); }

protected:
    platform::app::WebLink link() const override { return platform::app::WebLink::MakerSite; }
};

class clickMoreInfo2 : public WebLinkButton {
protected:
    platform::app::WebLink link() const override { return platform::app::WebLink::MakerSite; }
};

}  // namespace fivedays
