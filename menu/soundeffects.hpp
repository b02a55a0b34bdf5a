#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The shared sound holder: each operation plays its clip once on the object's sound source, over
// whatever else it plays. (The operations the player's movement uses so far.)
class soundEffects : public platform::Behaviour {
public:
    platform::AssetRef<platform::audio::AudioClip> landJumpSound;
    platform::AssetRef<platform::audio::AudioClip> plaskljud;  // splash
    void playerLandJumpSound();
    void landInWater();

private:
    void playOnce(const platform::AssetRef<platform::audio::AudioClip>& clip);
};

}  // namespace fivedays
