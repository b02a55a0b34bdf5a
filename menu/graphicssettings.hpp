#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/toggle.hpp"

namespace fivedays {

// The graphics choice of the options screen: two toggles that act as one choice, writing
// "graphSettings" (0 high, 1 low) and applying the renderer's quality level (1 high, 0 low).
class graphicsSettings : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Toggle> lowQualityToggle;
    platform::Handle<platform::ui::Toggle> highQualityToggle;
    bool lowOn = false;  // chosen during this visit of the screen
    bool highOn = false;

    void awake() override;
    void SetLowQuality();
    void SetHighQuality();

private:
    void show(bool low);
};

// Applies the stored graphics choice when its scene starts.
class setGameQuality : public platform::Behaviour {
public:
    void awake() override;
};

}  // namespace fivedays
