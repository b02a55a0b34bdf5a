#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace platform::audio {

// What the main thread says should sound: one entry per playing voice, with its position as
// the main thread last advanced it and its gains for this frame.
struct VoiceFeed {
    std::uint64_t id = 0;
    std::uint32_t generation = 0;  // bumped when the main thread restarts or seeks the voice
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    float pitch = 1;
    bool loop = false;
    float gainLeft = 1;
    float gainRight = 1;
};

// Mixes the voices the main thread hands over into interleaved stereo floats, for the audio
// device's callback (any thread). The main thread owns the play state (what plays, how far it
// has got); the mixer follows it with its own cursors, jumping only when a voice is new or has
// been restarted, so the device plays smoothly between frames. The callback never allocates or
// frees memory (lists are made and freed on the main thread) and finds each voice's cursor by
// walking the old and new lists together (both in the order voices started).
class Mixer {
public:
    // Main thread, once per frame. `voices` must come in ascending id (the order they started).
    void publish(const std::vector<VoiceFeed>& voices, bool paused);
    // Device thread: fills `frames` stereo frames (2 × frames floats) at `sampleRate`.
    void mix(float* interleavedStereo, int frames, int sampleRate);

private:
    struct Cursor {
        double position = 0;
        bool ended = false;
        float gainLeft = 0;  // gains at the end of the last buffer, ramped from so changes do not click
        float gainRight = 0;
    };
    struct Voice {
        VoiceFeed feed;
        Cursor cursor;
    };

    // Device thread: carries the cursors of the voices in `from` over to the same voices in `to`.
    static void carryCursors(const std::vector<Voice>& from, std::vector<Voice>& to);
    static void mixVoice(Voice& v, float* out, int frames, int sampleRate);

    std::mutex handOver_;
    std::vector<Voice> pending_;  // the next list; after a swap, the old one waiting to be freed
    bool pendingPaused_ = false;
    bool hasPending_ = false;
    // Main thread only: the list filled next, keeping its room between frames.
    std::vector<Voice> spare_;

    // Device thread only.
    std::vector<Voice> active_;
    bool paused_ = false;
};

}  // namespace platform::audio
