/*
 * Moves the volume of the teddy music a little each frame according to two flags. Being caught
 * outranks startFade, and with neither set the music falls silent.
 */
#include "menu/fadeupdownteddymusic.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

void fadeUpDownTeddyMusic::update() {
    auto& source = require<platform::audio::AudioSource>();
    const float dt = time().deltaTime();
    if (playerCaught) {
        musicOn = startMusic = false;
        // From 0.7 this takes 14 seconds, against 7 for the ordinary fade-out and 3.5 for a full
        // rise.
        source.volume -= kCaughtFallRate * dt;
        // The exact comparison needs the volume to stop at 0 and not pass below it.
        if (source.volume == 0) {
            startFade = false;
            source.stop();
            // The flag clears itself at silence, so a later startFade can bring the music back.
            playerCaught = false;
        }
        return;
    }
    if (startFade) {
        if (!musicOn) {
            source.volume += kRiseRate * dt;
            if (source.volume >= kFullVolume) {
                source.volume = kFullVolume;
                musicOn = true;
            }
        }
        // Starts playback once per rise; calling play every frame could restart the clip.
        if (!startMusic) {
            startMusic = true;
            source.play();
        }
        return;
    }
    musicOn = startMusic = false;
    source.volume -= kFallRate * dt;
    if (source.volume == 0) {
        startFade = false;
        source.stop();
    }
}

FIVEDAYS_DESCRIBE(fadeUpDownTeddyMusic, platform::Behaviour) {
    using F = fadeUpDownTeddyMusic;
    d.field("playerCaught", &F::playerCaught)
        .field("startFade", &F::startFade)
        .field("musicOn", &F::musicOn)
        .field("startMusic", &F::startMusic);
}

}  // namespace fivedays
