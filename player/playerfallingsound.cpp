/*
 * Fades a wind clip in and out on the object's own audio source. The two event methods only set
 * flags, plus one play() when a fall starts, and update() turns the flags into volume steps scaled
 * by frame time.
 */
#include "player/playerfallingsound.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

void playerFallingSound::playerFalling() {
    // Repeated calls during one fall stop here, so the clip is not restarted.
    if (soundPlaying) return;
    auto& source = require<platform::audio::AudioSource>();
    source.clip = fallWindSound;
    source.play();
    soundPlaying = true;
    fadingSound = true;
}

void playerFallingSound::playerFallingNot() {
    soundPlaying = false;
}

void playerFallingSound::update() {
    auto& source = require<platform::audio::AudioSource>();
    const float dt = time().deltaTime();
    if (!soundPlaying) {
        source.volume = source.volume - kFadeOutPerSecond * dt;
    } else if (fadingSound) {
        // From silence, 0.6 at 2.2 per second takes about 0.27 s.
        source.volume = source.volume + kFadeInPerSecond * dt;
        if (source.volume >= kFullVolume) fadingSound = false;
    }
}

FIVEDAYS_DESCRIBE(playerFallingSound, platform::Behaviour) {
    d.field("fallWindSound", &playerFallingSound::fallWindSound)
        .method("playerFalling", &playerFallingSound::playerFalling)
        .method("playerFallingNot", &playerFallingSound::playerFallingNot);
}

}  // namespace fivedays
