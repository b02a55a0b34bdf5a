#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The wind while the player falls: fades in to 0.6 when a fall starts and out when it ends.
class playerFallingSound : public platform::Behaviour {
public:
    static constexpr float kFadeInPerSecond = 2.2f;
    static constexpr float kFadeOutPerSecond = 2;
    static constexpr float kFullVolume = 0.6f;

    platform::AssetRef<platform::audio::AudioClip> fallWindSound;
    bool soundPlaying = false;
    bool fadingSound = false;

    void playerFalling();
    void playerFallingNot();
    void update() override;
};

}  // namespace fivedays
