#include "enemies/enemyaivexandria.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(EnemyAIVexandria, platform::Behaviour) {
    d.field("NotInGame", &EnemyAIVexandria::NotInGame);
}

}  // namespace fivedays
