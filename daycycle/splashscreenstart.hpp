#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The splash screen of the first scene: shows its text after half a second and opens the menu
// 14 s later.
class splashScreenStart : public platform::Behaviour {
public:
    static constexpr float kBeforeText = 0.5f;
    static constexpr float kTextShown = 14;
    platform::Handle<platform::GameObject> text;
    void awake() override;
    platform::Sequence readyToStart();
};

}  // namespace fivedays
