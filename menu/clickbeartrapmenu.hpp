#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

// The bear trap on the title scenery: a tap snaps it shut, once.
class clickBeartrapMenu : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> beartrapOpen;
    platform::Handle<platform::GameObject> beartrapClose;
    bool beartrapOK = false;  // snapped
    platform::Handle<platform::ui::Button> btn1;

    void awake() override;
    void TaskOnClick();
};

}  // namespace fivedays
