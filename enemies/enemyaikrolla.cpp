#include "enemies/enemyaikrolla.hpp"

namespace fivedays {

void EnemyAIKrolla::newNav() {}

FIVEDAYS_REGISTER(EnemyAIKrolla)

}  // namespace fivedays
