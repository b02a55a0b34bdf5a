#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The fire in the fireplace and the crow it keeps away.
class FireplaceTimer : public platform::Behaviour {
public:
    bool crowDead = false;  // the crow does nothing any more
    FIVEDAYS_COMPONENT(FireplaceTimer, platform::Behaviour, (crowDead))
};

}  // namespace fivedays
