#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// A head-rotation marker the scene carries; it has no behaviour of its own.
class SetRotationHead : public platform::Behaviour {
public:
};

}  // namespace fivedays
