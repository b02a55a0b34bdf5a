/*
 * Holds the list of playing voices, moves them on by real time and hands the mixer their positions
 * and gains. Sources add voices through startVoice and take them out through the stop calls. Each
 * frame animate advances the voices, erases the finished ones, destroys temporary objects left
 * silent and then publishes, in that order. New voices go to the back and erasing keeps the order,
 * so ids stay ascending, which the mixer needs to match its cursors. A pointer from voice() holds
 * only until the list changes.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/world.hpp"

namespace platform::audio {

AudioSystem::AudioSystem(World& world) : world_(world) {
    // Room for the usual clip names and object paths, so that even the first starts allocate nothing.
    for (Played& p : history_) {
        p.clip.reserve(kRoomForClipName);
        p.source.reserve(kRoomForPath);
    }
}

GameObject& AudioSystem::playClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& point, float volume) {
    GameObject& obj = world_.createObject("One shot audio");
    obj.transform().setPosition(point);
    auto& source = obj.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.volume = volume;
    if (clip) source.clip = AssetRef<AudioClip>{clip->name(), clip};
    // With a null clip nothing starts, and the next animate destroys the object. The returned
    // reference is therefore good only while the sound lasts.
    source.play();
    temporaries_.emplace_back(&obj);
    return obj;
}

GameObject& AudioSystem::playClipAtPoint(const AssetRef<AudioClip>& clip, const Vec3& point, float volume) {
    return playClipAtPoint(clip.asset, point, volume);
}

std::uint64_t AudioSystem::startVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                                      float volumeScale) {
    Voice v;
    // Ids count up from 1 and are not reused: 0 can mean no voice, and a stale id matches nothing.
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.source = &source;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    // The frame's elapsed time includes time before this start; advancing by it at once would cut
    // into the clip's opening.
    v.startFrame = world_.time().frameCount();
    // Has to come before the move below, which empties v.clip. The clip must not be null here;
    // play and playOneShot check that first.
    remember(*v.clip, source.gameObject(), oneShot);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

namespace {
// The object's path written into `out`, which keeps its room.
void writePath(std::string& out, const GameObject& object) {
    // Builds the path from the leaf up by inserting at the front: "Arm" under "Robot" becomes
    // "/Arm", then "Robot/Arm".
    out.assign(object.name());
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        out.insert(0, 1, '/');
        out.insert(0, t->gameObject().name());
    }
}
}  // namespace

void AudioSystem::remember(const AudioClip& clip, const GameObject& source, bool oneShot) {
    // When the ring is full the oldest entry gives way: with start 0 and 256 entries, start
    // becomes 1 and the new entry goes to (1 + 256 - 1) % 256 = 0.
    if (historySize_ == kHistoryLength)
        historyStart_ = (historyStart_ + 1) % kHistoryLength;
    else
        ++historySize_;
    Played& p = history_[(historyStart_ + historySize_ - 1) % kHistoryLength];
    p.clip.assign(clip.name());
    writePath(p.source, source);
    p.oneShot = oneShot;
    p.realTime = world_.time().realtimeSinceStartup();
    if (auto it = timesPlayed_.find(clip.name()); it != timesPlayed_.end())
        ++it->second;
    else
        timesPlayed_.emplace(clip.name(), 1);
}

int AudioSystem::timesPlayed(std::string_view clip) const {
    auto it = timesPlayed_.find(clip);
    return it == timesPlayed_.end() ? 0 : it->second;
}

void AudioSystem::clearHistory() {
    // Only the indices are reset; the entries keep their strings' room for later starts.
    historyStart_ = historySize_ = 0;
    timesPlayed_.clear();
}

AudioSystem::Voice* AudioSystem::voice(std::uint64_t id) {
    if (id == 0) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioSystem::stopVoice(std::uint64_t id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::stopAllOf(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.rawPointer() == &source; });
}

void AudioSystem::listenerEnabled(AudioListener& listener) {
    // Removing it first avoids a double entry and puts the listener last, as the newest. This also
    // drops handles whose listener is gone.
    listenerDisabled(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::listenerDisabled(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.get() == &listener; });
}

namespace {
// A listener ranks by the depth of the live camera on its object; one without ranks below all.
std::optional<float> cameraDepth(const AudioListener& listener) {
    const auto* camera = listener.getComponent<render::Camera>();
    if (!camera || !camera->isActiveAndEnabled()) return std::nullopt;
    return camera->depth;
}
}  // namespace

AudioListener* AudioSystem::listener() const {
    AudioListener* best = nullptr;
    std::optional<float> bestDepth;
    // With depths 0, none and 0 in this order, the first is taken, the second is passed over
    // because a camera already ranks, and the third wins the tie.
    for (const auto& h : listeners_) {
        AudioListener* candidate = h.get();
        if (!candidate) continue;
        std::optional<float> depth = cameraDepth(*candidate);
        // Later listeners win ties, so >= keeps the one that became live last.
        if (!best || (depth && (!bestDepth || *depth >= *bestDepth)) || (!depth && !bestDepth)) {
            best = candidate;
            bestDepth = depth;
        }
    }
    return best;
}

// Reaches the clip's voice and the one-shots alike, but only those already started.
void AudioSystem::setSourcePaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.source.get() == &source) v.paused = paused;
}

Vec2 AudioSystem::gainsFor(const AudioSource& source, float volumeScale) const {
    if (source.mute) return Vec2(0);
    float gain = source.volume * volumeScale * masterVolume_;
    float pan = 0;
    if (AudioListener* listener = this->listener(); listener && source.spatialBlend > 0) {
        Vec3 offset = source.transform().position() - listener->transform().position();
        float distance = glm::length(offset);
        // Keeps near above zero and far no smaller than near, so the division below is sound even
        // for zero or swapped distances.
        float near = std::max(source.minDistance, 1e-3f);
        float far = std::max(source.maxDistance, near);
        float falloff = distance <= near ? 1.0f : near / std::min(distance, far);
        float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
        // With minDistance 1 and distance 4 the falloff is 0.25; a blend of 1 scales the gain by
        // 0.25, a blend of 0.5 by 0.625.
        gain *= 1 + (falloff - 1) * blend;
        if (distance > 1e-4f) pan = glm::dot(offset / distance, listener->transform().right()) * blend;
    }
    // Panning only lowers the far side: pan 0.5 gives left half the gain and right all of it.
    return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}

void AudioSystem::advance(float seconds) {
    const std::uint64_t frame = world_.time().frameCount();
    for (Voice& v : voices_) {
        AudioSource* source = v.source.get();
        if (!source || v.paused || v.startFrame == frame) continue;
        double length = v.clip->frames();
        // At 44100 Hz and pitch 2, 0.02 s moves the voice 1764 frames. A negative pitch counts as
        // 0 and holds it in place.
        v.position += static_cast<double>(seconds) * v.clip->sampleRate() * std::max(source->pitch, 0.0f);
        if (v.position < length) continue;
        // Wrapping keeps the overshoot: position 1030 in a clip of 1000 frames becomes 30. An
        // empty clip ends even when looping, as fmod by zero gives no number.
        if (!v.oneShot && source->loop && length > 0)
            v.position = std::fmod(v.position, length);
        else
            v.ended = true;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.ended || !v.source; });
}

void AudioSystem::publish() {
    std::vector<VoiceFeed>& feed = feed_;  // empty, its room kept from the last frame
    for (const Voice& v : voices_) {
        AudioSource* source = v.source.get();
        // Left out of the feed, a paused voice loses its mixer cursor, so on resuming it starts
        // from the position kept here.
        if (!source || v.paused) continue;
        Vec2 gains = gainsFor(*source, v.volumeScale);
        feed.push_back({v.id, v.generation, v.clip, v.position, std::max(source->pitch, 0.0f),
                        !v.oneShot && source->loop, gains.x, gains.y});
    }
    mixer_.publish(feed, paused_);
    feed.clear();  // lets go of the clips now, as the mixer holds its own
}

void AudioSystem::animate(World& world, float) {
    // Real time, uncapped: a sound card does not slow down when a frame is long.
    double now = world.time().realtimeSinceStartup();
    float elapsed = static_cast<float>(now - lastRealTime_);
    // Updated during master pause too, so the paused stretch is not made up for afterwards.
    lastRealTime_ = now;
    if (!paused_) advance(elapsed);
    std::erase_if(temporaries_, [&](const Handle<GameObject>& h) {
        if (!h) return true;
        auto* source = h->getComponent<AudioSource>();
        // Runs after advance, so a voice that ended this frame is already gone. Paused voices are
        // still listed and keep their object alive.
        bool sounding = source && std::any_of(voices_.begin(), voices_.end(),
                                              [&](const Voice& v) { return v.source.get() == source; });
        if (sounding) return false;
        world.destroy(*h);
        return true;
    });
    publish();
}

namespace {
// Registers the factory during static initialisation, so no other code has to name this system to
// have it built.
const bool registered = [] {
    registerSystem(FrameOrder::Audio, [](World& w) { return std::make_unique<AudioSystem>(w); });
    return true;
}();
}  // namespace

}  // namespace platform::audio
