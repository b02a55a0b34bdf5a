#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The title screen's quit button; hidden on platforms where an app may not close itself.
class clickQuitButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> menuButtons;
    platform::Handle<platform::GameObject> ljudHolder;

    void start() override;
    void QuitTheGame();
};

}  // namespace fivedays
