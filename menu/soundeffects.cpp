#include "menu/soundeffects.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void soundEffects::playOnce(const platform::AssetRef<platform::audio::AudioClip>& clip) {
    require<platform::audio::AudioSource>().playOneShot(clip);
}

void soundEffects::playerLandJumpSound() { playOnce(landJumpSound); }
void soundEffects::landInWater() { playOnce(plaskljud); }

FIVEDAYS_DESCRIBE(soundEffects, platform::Behaviour) {
    d.field("landJumpSound", &soundEffects::landJumpSound)
        .field("plaskljud", &soundEffects::plaskljud)
        .method("playerLandJumpSound", &soundEffects::playerLandJumpSound)
        .method("landInWater", &soundEffects::landInWater);
}

}  // namespace fivedays
