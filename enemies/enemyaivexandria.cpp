#include "enemies/enemyaivexandria.hpp"

namespace fivedays {

FIVEDAYS_REGISTER(EnemyAIVexandria)

}  // namespace fivedays
