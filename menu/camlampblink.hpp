#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The camera lamp over the prison cell. Declared with the switch the cell sets when its door
// falls; the blinking and beeping come with the ambient sounds.
class camLampBlink : public platform::Behaviour {
public:
    bool soundOff = false;  // the camera no longer beeps
};

}  // namespace fivedays
