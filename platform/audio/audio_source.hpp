#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/volume.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::audio {

class AudioSystem;

// A sound source on an object. Sources play in real time (a paused game, time scale 0, does not
// stop them; master pause does), headless or not, and sound from their object's position.
class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    Volume volume = 1;  // always within 0..1
    float pitch = 1;    // playback rate; 2 plays an octave up and twice as fast
    bool loop = false;
    bool playOnAwake = true;  // play `clip` whenever the source becomes live (object activated)
    bool mute = false;
    float spatialBlend = 0;   // 0: heard at full level everywhere; 1: falls off with distance
    float minDistance = 1;    // full level up to here, then level ∝ minDistance / distance
    float maxDistance = 500;  // no further fall-off beyond this

    // Starts `clip` from its beginning (a paused source resumes instead). Does nothing while the
    // source is disabled or its object inactive.
    void play();
    void stop();  // the clip and every one-shot
    void pause();
    void unPause();
    // The clip or a one-shot is sounding (a paused source is not; master pause does not count).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into `clip`; setting it seeks.
    float time() const;
    void setTime(float seconds);
    // Plays `oneShot` once at `volume × volumeScale`, over whatever else this source plays.
    void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    int oneShotCount() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem& system() const;

    std::uint64_t voice_ = 0;  // the clip's voice; 0: none
    bool paused_ = false;
};

}  // namespace platform::audio
