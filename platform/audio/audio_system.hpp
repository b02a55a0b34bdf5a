#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/volume.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/system.hpp"

namespace platform {
class GameObject;
template <class T>
struct AssetRef;
}  // namespace platform

namespace platform::audio {

class AudioSource;
class AudioListener;

// The world's sound: every voice that plays, master volume and pause, and the mixer an audio
// device pulls from. The play state advances here by real frame time (neither scaled nor
// capped) whether or not a device is open, so a headless run hears "the same" as the game:
// without a device the mixer is simply never asked for samples (the null device).
class AudioSystem : public System {
public:
    struct Voice {
        std::uint64_t id = 0;
        std::uint32_t generation = 0;
        std::shared_ptr<const AudioClip> clip;
        Handle<AudioSource> source;
        double position = 0;  // clip frames
        float volumeScale = 1;
        bool oneShot = false;
        bool paused = false;
        bool ended = false;
        std::uint64_t startFrame = 0;  // a voice advances from the frame after it started
    };

    // One start of a clip, kept so headless tests and bots can see what sounded.
    struct Played {
        std::string clip;
        std::string source;  // the source object's path
        bool oneShot = false;
        double realTime = 0;  // realtimeSinceStartup at the start
    };
    static constexpr size_t kHistoryLength = 256;
    static constexpr size_t kRoomForClipName = 32, kRoomForPath = 96;

    explicit AudioSystem(World& world);

    // Global, as the game treats them: every source in the world, at once.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v; }
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // Plays `clip` once from a temporary object "One shot audio" at `point`, heard in 3D; the
    // object is removed when the clip has finished. Returns that object.
    GameObject& playClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& point, float volume = 1);
    GameObject& playClipAtPoint(const AssetRef<AudioClip>& clip, const Vec3& point, float volume = 1);

    Mixer& mixer() { return mixer_; }
    const std::vector<Voice>& voices() const { return voices_; }
    // The latest starts (at most kHistoryLength): `played(0)` is the oldest kept.
    size_t historySize() const { return historySize_; }
    const Played& played(size_t i) const { return history_[(historyStart_ + i) % kHistoryLength]; }
    // How many times `clip` was started since the world began (or the history was cleared).
    int timesPlayed(std::string_view clip) const;
    void clearHistory();
    // Gains the mixer is given for a source right now (left, right), for tests and diagnostics.
    Vec2 gainsFor(const AudioSource& source, float volumeScale = 1) const;

    void animate(World& world, float dt) override;

    // ---- used by AudioSource and AudioListener -----------------------------------------------
    std::uint64_t startVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                             float volumeScale);
    Voice* voice(std::uint64_t id);
    void stopVoice(std::uint64_t id);
    void stopAllOf(const AudioSource& source);
    void setSourcePaused(const AudioSource& source, bool paused);
    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(AudioListener& listener);
    // The listener that counts now (see AudioListener), or null.
    AudioListener* listener() const;

private:
    void advance(float seconds);
    void publish();
    // Notes a start in the history and the clip's count.
    void remember(const AudioClip& clip, const GameObject& source, bool oneShot);

    World& world_;
    Mixer mixer_;
    std::vector<VoiceFeed> feed_;  // what publish() hands the mixer, kept between frames
    std::vector<Voice> voices_;
    // A ring whose entries keep their strings' room: sounds start many times a second.
    std::array<Played, kHistoryLength> history_;
    size_t historyStart_ = 0, historySize_ = 0;
    std::map<std::string, int, std::less<>> timesPlayed_;
    std::vector<Handle<GameObject>> temporaries_;
    std::vector<Handle<AudioListener>> listeners_;  // live ones, in the order they became live
    Volume masterVolume_ = 1;
    bool paused_ = false;
    std::uint64_t nextId_ = 1;
    double lastRealTime_ = 0;
};

}  // namespace platform::audio
