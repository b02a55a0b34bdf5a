#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void Mixer::publish(const std::vector<VoiceFeed>& voices, bool paused) {
    // Three lists take turns (filled here, waiting, playing), so a steady frame allocates
    // nothing: the one handed back is the list the device stopped playing or one it never took.
    spare_.clear();
    for (const VoiceFeed& f : voices) spare_.push_back({f, Cursor{f.position, false, f.gainLeft, f.gainRight}});
    {
        std::lock_guard lock(handOver_);
        pending_.swap(spare_);
        pendingPaused_ = paused;
        hasPending_ = true;
    }
    spare_.clear();  // the replaced list lets go of its clips here, off the device thread
}

void Mixer::carryCursors(const std::vector<Voice>& from, std::vector<Voice>& to) {
    auto known = from.begin();
    for (Voice& v : to) {
        while (known != from.end() && known->feed.id < v.feed.id) ++known;
        if (known != from.end() && known->feed.id == v.feed.id && known->feed.generation == v.feed.generation)
            v.cursor = known->cursor;
    }
}

void Mixer::mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    {
        // Never wait for the main thread: with the hand-over busy, play on with the last list.
        std::unique_lock lock(handOver_, std::try_to_lock);
        if (lock.owns_lock() && hasPending_) {
            carryCursors(active_, pending_);
            active_.swap(pending_);  // the old list goes back for the main thread to free
            paused_ = pendingPaused_;
            hasPending_ = false;
        }
    }
    if (paused_ || sampleRate <= 0) return;
    for (Voice& v : active_) mixVoice(v, out, frames, sampleRate);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::mixVoice(Voice& v, float* out, int frames, int sampleRate) {
    if (!v.feed.clip || v.feed.clip->frames() == 0) return;
    Cursor& c = v.cursor;
    const float rampLeft = (v.feed.gainLeft - c.gainLeft) / static_cast<float>(frames);
    const float rampRight = (v.feed.gainRight - c.gainRight) / static_cast<float>(frames);
    const AudioClip& clip = *v.feed.clip;
    const int length = clip.frames();
    const bool loop = v.feed.loop;
    const double step = static_cast<double>(clip.sampleRate()) / sampleRate * std::max(v.feed.pitch, 0.0f);
    for (int f = 0; f < frames && !c.ended; ++f) {
        if (c.position >= length) {
            if (!loop) {
                c.ended = true;
                break;
            }
            c.position = std::fmod(c.position, static_cast<double>(length));
        }
        int i = static_cast<int>(c.position);
        float frac = static_cast<float>(c.position - i);
        int j = i + 1 < length ? i + 1 : (loop ? 0 : i);
        float left = clip.at(i, 0) + (clip.at(j, 0) - clip.at(i, 0)) * frac;
        float right = clip.at(i, 1) + (clip.at(j, 1) - clip.at(i, 1)) * frac;
        out[2 * f] += left * (c.gainLeft + rampLeft * static_cast<float>(f + 1));
        out[2 * f + 1] += right * (c.gainRight + rampRight * static_cast<float>(f + 1));
        c.position += step;
    }
    c.gainLeft = v.feed.gainLeft;
    c.gainRight = v.feed.gainRight;
}

}  // namespace platform::audio
