/*
 * While a fade flag is set, moves the volume of the object's own audio source a little each frame;
 * with neither set, the source isn't even looked up.
 */
#include "menu/backgroundsound.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

void backgroundSound::update() {
    if (!fadeUp && !fadeDown) return;
    auto& volume = gameObject().require<platform::audio::AudioSource>().volume;
    const float step = kFadeRate * time().deltaTime();
    if (fadeUp) {
        // Cleared before the second test below, so one frame never applies both steps.
        fadeDown = false;
        volume += step;
        if (volume > kFullVolume) {
            volume = kFullVolume;
            fadeUp = false;
        }
    }
    if (fadeDown) {
        fadeUp = false;
        volume -= step;
        if (volume == 0) fadeDown = false;
    }
}

FIVEDAYS_DESCRIBE(backgroundSound, platform::Behaviour) {
    d.field("fadeUp", &backgroundSound::fadeUp).field("fadeDown", &backgroundSound::fadeDown);
}

}  // namespace fivedays
