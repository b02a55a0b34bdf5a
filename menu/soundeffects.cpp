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
void soundEffects::hukarSig() {
    playOnce(hukaSig);
}
void soundEffects::standUp() {
    playOnce(stand);
}
void soundEffects::underBed() {
    playOnce(bedNer);
}
void soundEffects::fromBed() {
    playOnce(bedUpp);
}
void soundEffects::CoffinIn() {
    playOnce(inCoffin);
}
void soundEffects::CoffinUt() {
    playOnce(OutCoffin);
}

FIVEDAYS_DESCRIBE(soundEffects, platform::Behaviour) {
    d.field("landJumpSound", &soundEffects::landJumpSound)
        .field("plaskljud", &soundEffects::plaskljud)
        .field("caughtSound", &soundEffects::caughtSound)
        .field("hitSound", &soundEffects::hitSound)
        .field("caughtNightmareSound", &soundEffects::caughtNightmareSound)
        .field("hukaSig", &soundEffects::hukaSig)
        .field("stand", &soundEffects::stand)
        .field("bedNer", &soundEffects::bedNer)
        .field("bedUpp", &soundEffects::bedUpp)
        .field("inCoffin", &soundEffects::inCoffin)
        .field("OutCoffin", &soundEffects::OutCoffin)
        .method("playerLandJumpSound", &soundEffects::playerLandJumpSound)
        .method("landInWater", &soundEffects::landInWater)
        .method("playerCaught", &soundEffects::playerCaught)
        .method("playerGetHit", &soundEffects::playerGetHit)
        .method("playerCaughtNightmare", &soundEffects::playerCaughtNightmare)
        .method("hukarSig", &soundEffects::hukarSig)
        .method("standUp", &soundEffects::standUp)
        .method("underBed", &soundEffects::underBed)
        .method("fromBed", &soundEffects::fromBed)
        .method("CoffinIn", &soundEffects::CoffinIn)
        .method("CoffinUt", &soundEffects::CoffinUt);
}

}  // namespace fivedays
