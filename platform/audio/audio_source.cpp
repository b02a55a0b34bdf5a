/*
 * Turns calls on a source into voices held by the world's AudioSystem; the source itself keeps
 * only the id of its clip's voice and a paused flag. Starting the clip first stops its earlier
 * voice, while one-shots add further voices whose ids are not kept, so they are found through the
 * source handle in each voice. The system erases a finished voice without telling the source, so a
 * stored id may be stale and every lookup by it has to allow for null.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>

#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::audio {

AudioSystem& AudioSource::system() const {
    return world().system<AudioSystem>();
}

void AudioSource::play() {
    AudioSystem& s = system();
    if (!isActiveAndEnabled()) return;
    // Resuming needs the clip's voice to exist still; a source paused with no such voice starts
    // the clip anew instead.
    if (paused_ && s.voice(voice_)) {
        unPause();
        return;
    }
    s.stopVoice(voice_);
    voice_ = 0;
    paused_ = false;
    if (clip) voice_ = s.startVoice(*this, clip.asset, false, 1);
}

void AudioSource::stop() {
    system().stopAllOf(*this);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    paused_ = true;
    system().setSourcePaused(*this, true);
}

void AudioSource::unPause() {
    paused_ = false;
    system().setSourcePaused(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioSystem& s = system();
    // Paused voices stay in the system's list, so the search below would find them without this
    // check.
    if (paused_) return false;
    return std::any_of(s.voices().begin(), s.voices().end(),
                       [this](const AudioSystem::Voice& v) { return v.source.get() == this; });
}

float AudioSource::time() const {
    AudioSystem& s = system();
    const AudioSystem::Voice* v = s.voice(voice_);
    return v ? static_cast<float>(v->position / v->clip->sampleRate()) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    AudioSystem& s = system();
    AudioSystem::Voice* v = s.voice(voice_);
    if (!v) return;
    // Positions count clip frames: 0.5 s at 44100 Hz is frame 22050. A time past the end lands on
    // the clip's length, where the next advance of the voice ends or wraps it.
    v->position = std::clamp(static_cast<double>(seconds) * v->clip->sampleRate(), 0.0, double(v->clip->frames()));
    // The mixer keeps its own cursor while id and generation match, so without this bump the seek
    // would not be heard.
    ++v->generation;
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    playOneShot(oneShot.asset, volumeScale);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    AudioSystem& s = system();
    if (!oneShot || !isActiveAndEnabled()) return;
    s.startVoice(*this, std::move(oneShot), true, volumeScale);
}

int AudioSource::oneShotCount() const {
    const AudioSystem& s = system();
    return static_cast<int>(std::count_if(s.voices().begin(), s.voices().end(), [this](const AudioSystem::Voice& v) {
        return v.oneShot && v.source.get() == this;
    }));
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

// Stopping also drops a pause, so a source enabled again starts its clip from the beginning when
// playOnAwake is set.
void AudioSource::onDisable() {
    stop();
}
void AudioSource::onDestroy() {
    stop();
}

FIVEDAYS_DESCRIBE(AudioSource, Component) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance);
}

}  // namespace platform::audio
