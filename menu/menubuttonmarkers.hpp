#pragma once
// Components the menu's buttons and helpers carry that have no behaviour of their own: which
// panels an option, back or close button shows and hides is scene data (`panelSwitch`).
#include "platform/scene/component.hpp"

namespace fivedays {

// The title screen's options button; its fields only name what the scene's panel switch does.
class ClickOptionButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> ljudHolder;
    bool buttonPressed = false;
    platform::Handle<platform::GameObject> buttonsounds;
    platform::Handle<platform::GameObject> OptionsMenu;
    platform::Handle<platform::GameObject> MenuButtons;
    platform::Handle<platform::GameObject> noAdsButton;
};

class ClickBackButton : public platform::Behaviour {};
class ClickCloseButton : public platform::Behaviour {};
class CloseOptionButton : public platform::Behaviour {};
class PressBackButton : public platform::Behaviour {};
class PressCloseButton : public platform::Behaviour {};
class PressOptionButton : public platform::Behaviour {};
class PressNoThanks : public platform::Behaviour {};
class QuitApp : public platform::Behaviour {};
class ControlMenu : public platform::Behaviour {};
class ControllerScene : public platform::Behaviour {};
class PlayWithKrollaGrampsOrBoth : public platform::Behaviour {};
class bomDestroyTrigger : public platform::Behaviour {};

}  // namespace fivedays
