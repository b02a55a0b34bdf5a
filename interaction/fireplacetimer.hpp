#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The fire in the fireplace and the crow it keeps away.
class FireplaceTimer : public platform::Behaviour {
public:
    bool crowDead = false;       // the crow does nothing any more
    bool fireIsStarted = false;  // the fire burns (lit with matches on the firewood)
    float fireTimer = 0;         // seconds the fire has burnt
};

}  // namespace fivedays
