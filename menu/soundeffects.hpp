#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The shared sound holder: each operation plays its clip once on the object's sound source, over
// whatever else it plays. (The operations the player's movement and the old woman and the caught
// sequences use so far.)
class soundEffects : public platform::Behaviour {
public:
    platform::AssetRef<platform::audio::AudioClip> landJumpSound;
    platform::AssetRef<platform::audio::AudioClip> plaskljud;             // splash
    platform::AssetRef<platform::audio::AudioClip> caughtSound;           // an enemy takes the player
    platform::AssetRef<platform::audio::AudioClip> hitSound;              // the blow lands
    platform::AssetRef<platform::audio::AudioClip> caughtNightmareSound;  // any catch, in the nightmare look
    void playerLandJumpSound();
    void landInWater();
    void playerCaught();
    void playerGetHit();
    void playerCaughtNightmare();

private:
    void playOnce(const platform::AssetRef<platform::audio::AudioClip>& clip);
};

}  // namespace fivedays
