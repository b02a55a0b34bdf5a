/*
 * Plays one randomly drawn footstep clip per step() call, from the list that the surface flags
 * select.
 */
#include "enemies/krollafootstep.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

void KrollaFootstep::step() {
    // She walks silently where she does not really play: in practice and when only he plays.
    if (game_mode::isPractice(settings()) || game_mode::enemySelection(settings()) == EnemySelection::GrandpaOnly)
        return;
    // Gravel wins if both flags are set, and floor is the fallback: walkFloor is not consulted.
    const Clips& clips = walkGrus ? footstepGrusKrolla : walkWater ? footstepWaterKrolla : footstepKrolla;
    // An empty list leaves nothing to draw from, so it must return before the index is made.
    if (clips.empty()) return;
    // Relies on range() leaving out its upper end: four clips give 0 to 3.
    const int pick = random().range(0, static_cast<int>(clips.size()));
    require<platform::audio::AudioSource>().playOneShot(clips[static_cast<size_t>(pick)]);
}

FIVEDAYS_DESCRIBE(KrollaFootstep, platform::Behaviour) {
    d.field("footstepKrolla", &KrollaFootstep::footstepKrolla)
        .field("footstepGrusKrolla", &KrollaFootstep::footstepGrusKrolla)
        .field("footstepWaterKrolla", &KrollaFootstep::footstepWaterKrolla)
        .field("walkGrus", &KrollaFootstep::walkGrus)
        .field("walkFloor", &KrollaFootstep::walkFloor)
        .field("walkWater", &KrollaFootstep::walkWater)
        .method("step", &KrollaFootstep::step);
}

}  // namespace fivedays
