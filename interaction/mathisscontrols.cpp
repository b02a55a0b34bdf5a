#include "interaction/mathisscontrols.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(MathissControls, platform::Behaviour) {
    d.field("buttonPresses", &MathissControls::buttonPresses)
        .field("playerUnderHiss", &MathissControls::playerUnderHiss)
        .method("pressHissButton", &MathissControls::pressHissButton);
}

}  // namespace fivedays
