#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The pick-up button's script: a click raises PickUpSystem's request, nothing more.
class SeeObjects : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> handHolder;  // carries PickUpSystem
    platform::Handle<platform::GameObject> btn1;        // the button

    void awake() override;
};

}  // namespace fivedays
