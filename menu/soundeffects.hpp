#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The shared sound holder: each operation plays its clip once on the object's sound source, over
// whatever else it plays. (The operations the player's movement, the old woman, the caught
// sequences and hiding use so far.)
class soundEffects : public platform::Behaviour {
public:
    platform::AssetRef<platform::audio::AudioClip> landJumpSound;
    platform::AssetRef<platform::audio::AudioClip> plaskljud;             // splash
    platform::AssetRef<platform::audio::AudioClip> caughtSound;           // an enemy takes the player
    platform::AssetRef<platform::audio::AudioClip> hitSound;              // the blow lands
    platform::AssetRef<platform::audio::AudioClip> caughtNightmareSound;  // any catch, in the nightmare look
    platform::AssetRef<platform::audio::AudioClip> hukaSig;               // crouching down
    platform::AssetRef<platform::audio::AudioClip> stand;                 // standing up
    platform::AssetRef<platform::audio::AudioClip> bedNer;                // crawling under a bed
    platform::AssetRef<platform::audio::AudioClip> bedUpp;                // crawling out
    platform::AssetRef<platform::audio::AudioClip> inCoffin;              // the lid shuts over the player
    platform::AssetRef<platform::audio::AudioClip> OutCoffin;             // the lid opens
    void playerLandJumpSound();
    void landInWater();
    void playerCaught();
    void playerGetHit();
    void playerCaughtNightmare();
    void hukarSig();
    void standUp();
    void underBed();
    void fromBed();
    void CoffinIn();
    void CoffinUt();
};

// The sound of one of the beds the player hides under, sounding from its own holder there: an
// enemy has looked under the bed and found him. It plays as the shared holder's do.
class soundEffectsBeds : public platform::Behaviour {
public:
    platform::AssetRef<platform::audio::AudioClip> caughtSound;
    void playerCaught();
};

}  // namespace fivedays
