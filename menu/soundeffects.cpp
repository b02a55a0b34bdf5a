#include "menu/soundeffects.hpp"

#include "platform/audio/audio_source.hpp"

namespace fivedays {

void soundEffects::playOnce(const platform::AssetRef<platform::audio::AudioClip>& clip) {
    getComponent<platform::audio::AudioSource>()->playOneShot(clip);
}

void soundEffects::playerLandJumpSound() { playOnce(landJumpSound); }
void soundEffects::landInWater() { playOnce(plaskljud); }

FIVEDAYS_REGISTER(soundEffects)

}  // namespace fivedays
