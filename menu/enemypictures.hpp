#pragma once
// The menu shows the old enemies a play will have: the figures on the title scenery and the
// pictures of the options screen follow the stored enemy choice the same way.
#include "platform/scene/game_object.hpp"
#include "settings/keys.hpp"

namespace fivedays {

// 0 shows both, 1 the old woman only, 2 the old man only; any other value leaves them as they are.
void showEnemyChoice(int choice, platform::GameObject& krolla, platform::GameObject& granpa);

}  // namespace fivedays
