#include "enemies/enemyaigrandpa.hpp"

namespace fivedays {

void EnemyAIGrandpa::newNav() {}

FIVEDAYS_REGISTER(EnemyAIGrandpa)

}  // namespace fivedays
