#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/clamped.hpp"

namespace platform::ui {

// Fades and locks a whole branch of the interface: alpha multiplies every graphic below it,
// interactable off makes the widgets below non-interactive, blocksRaycasts off lets fingers
// pass through them. Groups nest (alphas multiply; any one off switches the flag off).
// A disabled group has no effect.
class CanvasGroup : public Component {
public:
    Clamped01 alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// What the live groups above (and on) `obj` add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& obj);

}  // namespace platform::ui
