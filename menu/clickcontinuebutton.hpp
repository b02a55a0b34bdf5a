#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

// The menu's play button: shows the loading screen and opens the game scene.
class ClickContinueButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> LoadingScreen;
    platform::Handle<platform::GameObject> TipScreen;
    bool buttonPressed = false;
    platform::Handle<platform::ui::Button> btn1;

    void start() override;
    void TaskOnClick();
};

}  // namespace fivedays
