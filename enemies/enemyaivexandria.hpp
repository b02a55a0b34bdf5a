#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The teleporting ghost girl.
class EnemyAIVexandria : public platform::Behaviour {
public:
    bool NotInGame = false;  // she does not play this game
};

}  // namespace fivedays
