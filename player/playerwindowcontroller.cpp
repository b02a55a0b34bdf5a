/*
 * Moves the player to the end point of the climb in one step, without any animation. Only the
 * position changes; his rotation stays.
 */
#include "player/playerwindowcontroller.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

void PlayerWindowController::jumpIn() {
    player->transform().setPosition(PlayerInPos->position());
}

FIVEDAYS_DESCRIBE(PlayerWindowController, platform::Behaviour) {
    d.field("PlayerInPos", &PlayerWindowController::PlayerInPos)
        .field("player", &PlayerWindowController::player)
        .method("jumpIn", &PlayerWindowController::jumpIn);
}

}  // namespace fivedays
