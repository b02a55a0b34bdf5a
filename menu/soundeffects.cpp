/*
 * Plays one-off sounds: each operation hands its own clip to a shared helper, which finds the
 * audio source on the same object and starts the clip there. The two holder types have that helper
 * in common but no base of their own, so each needs a source on its own object. Nothing is
 * remembered between calls, so calling an operation twice starts its clip twice.
 */
#include "menu/soundeffects.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {
// Plays `clip` once on the holder's sound source, over whatever else it plays.
void playOnce(platform::Behaviour& holder, const platform::AssetRef<platform::audio::AudioClip>& clip) {
    // The source is looked up on every call, not kept. A one-shot does not replace the clip set on
    // the source, so a landing sound does not cut off one that is still playing.
    holder.require<platform::audio::AudioSource>().playOneShot(clip);
}
}  // namespace

void soundEffects::playerLandJumpSound() {
    playOnce(*this, landJumpSound);
}
void soundEffects::landInWater() {
    playOnce(*this, plaskljud);
}
void soundEffects::playerCaught() {
    playOnce(*this, caughtSound);
}
void soundEffects::playerGetHit() {
    playOnce(*this, hitSound);
}
// Nothing here reads the current look; the caller chooses between this and playerCaught.
void soundEffects::playerCaughtNightmare() {
    playOnce(*this, caughtNightmareSound);
}
void soundEffects::hukarSig() {
    playOnce(*this, hukaSig);
}
void soundEffects::standUp() {
    playOnce(*this, stand);
}
void soundEffects::underBed() {
    playOnce(*this, bedNer);
}
void soundEffects::fromBed() {
    playOnce(*this, bedUpp);
}
void soundEffects::CoffinIn() {
    playOnce(*this, inCoffin);
}
void soundEffects::CoffinUt() {
    playOnce(*this, OutCoffin);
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

// Shares its name with the method of soundEffects, but neither type derives from the other, so a
// handle to one cannot stand for the other.
void soundEffectsBeds::playerCaught() {
    playOnce(*this, caughtSound);
}

FIVEDAYS_DESCRIBE(soundEffectsBeds, platform::Behaviour) {
    d.field("caughtSound", &soundEffectsBeds::caughtSound).method("playerCaught", &soundEffectsBeds::playerCaught);
}

}  // namespace fivedays
