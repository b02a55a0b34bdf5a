/*
 * Describes the state of the hunt music: five flags, all false at first. The class is plain data
 * with no update of its own, so other code has to act on them.
 */
#include "menu/fadeupdownkrollahunt.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(fadeUpDownKrollaHunt, platform::Behaviour) {
    d.field("krollaHunting", &fadeUpDownKrollaHunt::krollaHunting)
        .field("grandpaHunting", &fadeUpDownKrollaHunt::grandpaHunting)
        .field("playerCaught", &fadeUpDownKrollaHunt::playerCaught)
        .field("startFade", &fadeUpDownKrollaHunt::startFade)
        .field("krollaSmackPlayer", &fadeUpDownKrollaHunt::krollaSmackPlayer);
}

}  // namespace fivedays
