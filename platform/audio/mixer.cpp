#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void Mixer::publish(std::vector<VoiceFeed> voices, bool paused) {
    std::vector<VoiceFeed> old;
    {
        std::lock_guard lock(handOver_);
        old.swap(pending_);  // the replaced list is freed here, off the device thread
        pending_ = std::move(voices);
        pendingPaused_ = paused;
        hasPending_ = true;
    }
}

void Mixer::mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    {
        // Never wait for the main thread: with the hand-over busy, play on with the last list.
        std::unique_lock lock(handOver_, std::try_to_lock);
        if (lock.owns_lock() && hasPending_) {
            active_.swap(pending_);
            paused_ = pendingPaused_;
            hasPending_ = false;
        }
    }
    if (paused_ || sampleRate <= 0) return;

    std::vector<Cursor> next;
    next.reserve(active_.size());
    for (const VoiceFeed& v : active_) {
        if (!v.clip || v.clip->frames() == 0) continue;
        auto it = std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.id == v.id; });
        bool known = it != cursors_.end() && it->generation == v.generation;
        Cursor c = known ? *it : Cursor{v.id, v.generation, v.position, false, v.gainLeft, v.gainRight};
        const float rampLeft = (v.gainLeft - c.gainLeft) / static_cast<float>(frames);
        const float rampRight = (v.gainRight - c.gainRight) / static_cast<float>(frames);
        const AudioClip& clip = *v.clip;
        const int length = clip.frames();
        const double step = static_cast<double>(clip.sampleRate()) / sampleRate * std::max(v.pitch, 0.0f);
        for (int f = 0; f < frames && !c.ended; ++f) {
            if (c.position >= length) {
                if (!v.loop) {
                    c.ended = true;
                    break;
                }
                c.position = std::fmod(c.position, static_cast<double>(length));
            }
            int i = static_cast<int>(c.position);
            float frac = static_cast<float>(c.position - i);
            int j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
            float left = clip.at(i, 0) + (clip.at(j, 0) - clip.at(i, 0)) * frac;
            float right = clip.at(i, 1) + (clip.at(j, 1) - clip.at(i, 1)) * frac;
            out[2 * f] += left * (c.gainLeft + rampLeft * static_cast<float>(f + 1));
            out[2 * f + 1] += right * (c.gainRight + rampRight * static_cast<float>(f + 1));
            c.position += step;
        }
        c.gainLeft = v.gainLeft;
        c.gainRight = v.gainRight;
        next.push_back(c);
    }
    cursors_.swap(next);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform::audio
