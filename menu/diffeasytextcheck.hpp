#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Shows the description of the chosen difficulty, one text per level.
class DiffEasyTextCheck : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> diffEasyText;
    platform::Handle<platform::GameObject> diffHardText;
    platform::Handle<platform::GameObject> diffNormalText;
    platform::Handle<platform::GameObject> diffExtremeText;
    platform::Handle<platform::GameObject> diffPractiseText;

    void update() override;
};

}  // namespace fivedays
