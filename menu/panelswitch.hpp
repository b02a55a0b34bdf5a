#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace fivedays {

// What a menu's option, back and close buttons do: show some panels and hide others. Which
// panels is scene data; the buttons bind their click to Switch.
class panelSwitch : public platform::Behaviour {
public:
    std::vector<platform::Handle<platform::GameObject>> show;
    std::vector<platform::Handle<platform::GameObject>> hide;

    void Switch();
};

}  // namespace fivedays
