#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The look control of a camera; the day cycle switches it off and on.
class CameraFollowExample : public platform::Behaviour {
public:
    FIVEDAYS_COMPONENT(CameraFollowExample, platform::Behaviour, ())
};

}  // namespace fivedays
