#include "interaction/mathisscontrols.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(MathissControls, platform::Behaviour) {
    d.field("buttonPresses", &MathissControls::buttonPresses)
        .method("pressHissButton", &MathissControls::pressHissButton);
}

}  // namespace fivedays
