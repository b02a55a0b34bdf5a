#pragma once
// The start flow of the title screen: play → the game's options → the mission screen → the tip
// screen → the loading screen → the game scene.
#include "platform/animation/animation.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

// The play button of the title screen: opens the game's options, once each time the title
// screen is shown (its back button brings the title screen back).
class ClickPlayButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> StartButtons;
    platform::Handle<platform::GameObject> OptionButtons;
    platform::Handle<platform::GameObject> ljudHolder;  // carries ButtonClicks
    platform::Handle<platform::anim::Animation> KrollaLogo;
    bool buttonPressed = false;

    void onEnable() override { buttonPressed = false; }
    void ClickYesButton();
};

// The mission screen's continue button: on to the tip screen.
class ClickContinueButton3 : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> TipScreen;
    platform::Handle<platform::GameObject> MissionScreen;
    platform::Handle<platform::GameObject> ljudHolder;
    bool buttonPressed = false;
    platform::Handle<platform::ui::Button> btn1;

    void awake() override;
    void TaskOnClick();
};

// The tip screen's play button: shows the loading screen and opens the game scene. The load
// waits one frame, so the loading screen is on screen while the game scene is built.
class ClickContinueButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> LoadingScreen;
    platform::Handle<platform::GameObject> ljudHolder;
    platform::Handle<platform::GameObject> TipScreen;
    bool buttonPressed = false;
    platform::Handle<platform::ui::Button> btn1;

    void awake() override;
    void TaskOnClick();
};

// A loading button that covers the whole menu.
class ClickContinueButton2 : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> LoadingScreen;
    platform::Handle<platform::GameObject> allButtons;
    platform::Handle<platform::GameObject> ljudHolder;
    bool buttonPressed = false;
    platform::Handle<platform::ui::Button> btn1;

    void awake() override;
    void TaskOnClick();
};

}  // namespace fivedays
