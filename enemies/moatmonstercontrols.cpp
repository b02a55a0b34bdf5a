/*
 * Binds the monster's state flags and gun-hit timer to the names scene data uses for them; no
 * behaviour is defined here, so other code has to act on these values.
 */
#include "enemies/moatmonstercontrols.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(MoatMonsterControls, platform::Behaviour) {
    d.field("huntPlayer", &MoatMonsterControls::huntPlayer)
        .field("huntingPlayer", &MoatMonsterControls::huntingPlayer)
        .field("playerDead", &MoatMonsterControls::playerDead)
        .field("hitByGun", &MoatMonsterControls::hitByGun)
        .field("hitByGunTimer", &MoatMonsterControls::hitByGunTimer)
        .field("animPlayed", &MoatMonsterControls::animPlayed)
        .field("GameOverScenePlay", &MoatMonsterControls::GameOverScenePlay);
}

}  // namespace fivedays
