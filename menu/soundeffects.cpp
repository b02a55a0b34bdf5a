#include "menu/soundeffects.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void soundEffects::playOnce(const platform::AssetRef<platform::audio::AudioClip>& clip) {
    require<platform::audio::AudioSource>().playOneShot(clip);
}

void soundEffects::playerLandJumpSound() {
    playOnce(landJumpSound);
}
void soundEffects::landInWater() {
    playOnce(plaskljud);
}
void soundEffects::playerCaught() {
    playOnce(caughtSound);
}
void soundEffects::playerGetHit() {
    playOnce(hitSound);
}
void soundEffects::playerCaughtNightmare() {
    playOnce(caughtNightmareSound);
}

FIVEDAYS_DESCRIBE(soundEffects, platform::Behaviour) {
    d.field("landJumpSound", &soundEffects::landJumpSound)
        .field("plaskljud", &soundEffects::plaskljud)
        .field("caughtSound", &soundEffects::caughtSound)
        .field("hitSound", &soundEffects::hitSound)
        .field("caughtNightmareSound", &soundEffects::caughtNightmareSound)
        .method("playerLandJumpSound", &soundEffects::playerLandJumpSound)
        .method("landInWater", &soundEffects::landInWater)
        .method("playerCaught", &soundEffects::playerCaught)
        .method("playerGetHit", &soundEffects::playerGetHit)
        .method("playerCaughtNightmare", &soundEffects::playerCaughtNightmare);
}

}  // namespace fivedays
