#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// A head-rotation marker the scene carries; it has no behaviour of its own.
class SetRotationHead : public platform::Behaviour {
public:
    FIVEDAYS_COMPONENT(SetRotationHead, platform::Behaviour, ())
};

}  // namespace fivedays
