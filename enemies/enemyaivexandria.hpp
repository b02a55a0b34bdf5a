#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// The teleporting ghost girl.
class EnemyAIVexandria : public platform::Behaviour {
public:
    bool NotInGame = false;  // she does not play this game
    FIVEDAYS_COMPONENT(EnemyAIVexandria, platform::Behaviour, (NotInGame))
};

}  // namespace fivedays
