/*
 * Plays named clips on one object and blends them into the transforms their tracks point at. Calls
 * such as play, crossFade and stop only change the states' times, weights and fade rates; nothing
 * moves until advance. That steps each enabled playhead and its fade, writes the blended pose, and
 * then retires the states that finished. Events passed on the way are appended to the caller's
 * list and not called here, so no handler can change the states in the middle of a step.
 */
#include "platform/animation/clip_player.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"

namespace platform::anim {

namespace {

// Events in the playhead's path, in the order it meets them. `lo`/`hi` bound the swept span;
// the bound the playhead starts from is excluded unless the clip has just (re)started there.
void collect(const std::shared_ptr<const AnimationClip>& clip, float lo, float hi, bool loIncluded, bool hiIncluded,
             bool forward, std::vector<DueEvent>& due) {
    auto inside = [&](float t) { return (t > lo || (loIncluded && t == lo)) && (t < hi || (hiIncluded && t == hi)); };
    const auto& events = clip->events;
    if (forward) {
        for (const auto& e : events)
            if (inside(e.time)) due.push_back({&e, clip});
    } else {
        // Backward play meets the latest event first, so the time-ordered list is walked from its
        // end.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (inside(it->time)) due.push_back({&*it, clip});
    }
}

ClipPlayer::Blend& blendFor(std::vector<ClipPlayer::Blend>& blends, Transform* t) {
    for (auto& b : blends)
        if (b.target == t) return b;
    // Growing the list can move its elements, so a returned reference holds only until the next
    // call.
    blends.push_back(ClipPlayer::Blend{t});
    return blends.back();
}

void addRotation(ClipPlayer::Blend& b, const Quat& q, float w) {
    Vec4 v(q.x, q.y, q.z, q.w);
    // Quaternions q and -q are the same turn; keep them on one side so they average.
    if (b.rotationWeight > 0 && glm::dot(v, b.rotation) < 0) v = -v;
    // Only a weighted sum; sample normalizes it back to a unit quaternion once every clip has been
    // added.
    b.rotation += v * w;
    b.rotationWeight += w;
}

// Bounds the laps a looping clip may make in one step. At length 0.001 a step of 5 seconds would
// need about 5000; the loop stops after 1000 and the playhead is clamped into the clip.
constexpr int kMaxWrapsPerFrame = 1000;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip, std::string name)
    : wrapMode(clip->wrapMode), clip_(std::move(clip)), name_(std::move(name)) {
    // The parameter has been moved from by now, so the name has to come from `clip_`.
    if (name_.empty()) name_ = clip_->name;
}

void ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    auto s = std::make_unique<AnimationState>(std::move(clip), std::move(name));
    // A clip added again under a name already taken replaces the old one.
    for (auto& existing : states_)
        if (existing->name() == s->name()) {
            // Destroys the old state, so its playhead and weight are lost and a pointer obtained
            // from state() no longer holds.
            existing = std::move(s);
            return;
        }
    states_.push_back(std::move(s));
}

AnimationState* ClipPlayer::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const AnimationState* ClipPlayer::state(std::string_view name) const {
    return const_cast<ClipPlayer*>(this)->state(name);
}

void ClipPlayer::start(AnimationState& s) {
    s.enabled = true;
    s.finished_ = false;
    // Marks the playhead as newly placed, so an event exactly at the starting time fires too.
    s.fresh_ = true;
    s.fromRest_ = true;
    // Reversed clips start at their end. Speed may also be set just after play; fromRest_ lets the
    // first advance make the same jump then.
    s.time = s.speed < 0 ? s.length() : 0;
    s.lastTime_ = s.time;
}

// Stops and rewinds a state but leaves the transforms alone, so the object keeps its last pose.
// Speed and wrap mode are kept for the next start.
void ClipPlayer::retire(AnimationState& s) {
    s.enabled = false;
    s.finished_ = false;
    s.fromRest_ = false;
    s.time = 0;
    s.lastTime_ = 0;
    s.weight = 0;
    s.fadeRate_ = 0;
    s.fadeTarget_ = 0;
}

bool ClipPlayer::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && s->enabled) retire(*s);
    if (!target->enabled) start(*target);
    // Also ends a fade in progress: a clip that was fading in or out jumps to full weight.
    target->weight = 1;
    target->fadeTarget_ = 1;
    target->fadeRate_ = 0;
    return true;
}

// The target is fading in (or has faded in) and every other playing clip is fading out.
bool ClipPlayer::fadingToward(const AnimationState& target) const {
    if (!target.enabled || target.fadeTarget_ < 1) return false;
    return std::all_of(states_.begin(), states_.end(), [&](const auto& s) {
        return s.get() == &target || !s->enabled || (s->fadeTarget_ <= 0 && s->fadeRate_ > 0);
    });
}

bool ClipPlayer::crossFade(std::string_view name, float fadeLength) {
    if (fadeLength <= 0) return play(name);
    AnimationState* target = state(name);
    if (!target) return false;
    // Asked again every step (a "walk or idle" choice), the fade already under way goes on: restarting
    // it from the current weights would shrink the old clip geometrically and never let it end.
    if (fadingToward(*target)) return true;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        // At weight 0 the fade rate would come out as 0, and advance ends only fades with a rate
        // above 0, so the clip would stay enabled forever.
        if (s->weight <= 0) {
            retire(*s);
            continue;
        }
        s->fadeTarget_ = 0;
        // The rate comes from the current weight, so each old clip ends after fadeLength whatever
        // it started with: 0.6 over 0.3 seconds is 2 per second.
        s->fadeRate_ = s->weight / fadeLength;
    }
    // A target still fading out from an earlier switch skips this, keeping its time and climbing
    // from the weight it has.
    if (!target->enabled) {
        start(*target);
        target->weight = 0;
    }
    target->fadeTarget_ = 1;
    target->fadeRate_ = target->weight < 1 ? (1 - target->weight) / fadeLength : 0;
    return true;
}

void ClipPlayer::stop() {
    for (auto& s : states_) retire(*s);
}

void ClipPlayer::stop(std::string_view name) {
    if (AnimationState* s = state(name)) retire(*s);
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void ClipPlayer::advanceTime(AnimationState& s, float delta, std::vector<DueEvent>& due) {
    const float length = s.length();
    if (s.time != s.lastTime_) s.fresh_ = true;  // game code moved the playhead
    if (s.fromRest_ && s.speed < 0 && s.time == 0) s.time = length;
    s.fromRest_ = false;
    const bool fresh = s.fresh_;
    // A paused step passes no events and leaves fresh_ set, so the event at the starting time
    // still fires once the playhead moves.
    if (delta == 0) {
        s.lastTime_ = s.time;
        return;
    }
    s.fresh_ = false;
    const bool forward = delta > 0;

    if (length <= 0) {
        // With no length the playhead has nowhere to go, so the events at 0 fire once, on the
        // first moving step, and not again.
        if (fresh) collect(s.clip_, 0, 0, true, true, forward, due);
        s.time = 0;
        if (s.wrapMode == WrapMode::Once) s.finished_ = true;
        s.lastTime_ = 0;
        return;
    }

    if (s.wrapMode == WrapMode::Loop) {
        // A playhead resting exactly on the end has not yet wrapped: the start is still ahead.
        const bool wrapsNow = forward && s.time >= length;
        // Brings the time into one lap. With length 1, time 0.8 and delta 0.5, the end is 1.3:
        // events after 0.8 up to 1 fire, then one wrap leaves 0.3 and those from 0 to 0.3 fire.
        float t = std::fmod(s.time, length);
        if (t < 0) t += length;
        float end = t + delta;
        if (forward) {
            collect(s.clip_, t, std::min(end, length), fresh || wrapsNow, true, true, due);
            // Landing exactly on the end is not a wrap, so that frame shows the last pose and
            // events at 0 wait for the next step.
            for (int wraps = 0; end > length && wraps < kMaxWrapsPerFrame; ++wraps) {
                end -= length;
                collect(s.clip_, 0, std::min(end, length), true, true, true, due);
            }
            end = std::min(end, length);
        } else {
            // Mirror of the forward case: from 0.2 with delta -0.5 and length 1, it sweeps 0.2
            // down to 0, then 1 down to 0.7.
            collect(s.clip_, std::max(end, 0.0f), t, true, fresh, false, due);
            for (int wraps = 0; end < 0 && wraps < kMaxWrapsPerFrame; ++wraps) {
                end += length;
                collect(s.clip_, std::max(end, 0.0f), length, true, true, false, due);
            }
            end = std::max(end, 0.0f);
        }
        s.time = end;
    } else {
        float t = std::clamp(s.time, 0.0f, length);
        float end = t + delta;
        if (forward) {
            collect(s.clip_, t, std::min(end, length), fresh, true, true, due);
            // Only marks the end; advance retires the state after sampling. A ClampForever clip is
            // not marked and goes on holding its pose.
            if (end >= length && s.wrapMode == WrapMode::Once) s.finished_ = true;
            end = std::min(end, length);
        } else {
            collect(s.clip_, std::max(end, 0.0f), t, true, fresh, false, due);
            if (end <= 0 && s.wrapMode == WrapMode::Once) s.finished_ = true;
            end = std::max(end, 0.0f);
        }
        s.time = end;
    }
    s.lastTime_ = s.time;
}

void ClipPlayer::advance(GameObject& owner, float dt, std::vector<DueEvent>& due, float speedScale) {
    for (auto& s : states_) {
        if (!s->enabled) continue;
        advanceTime(*s, dt * s->speed * speedScale, due);
        if (s->fadeRate_ > 0) {
            float step = s->fadeRate_ * std::abs(dt);
            // Clamping to the target prevents overshoot and lets the exact comparison below
            // recognise the end of the fade.
            s->weight = s->fadeTarget_ > s->weight ? std::min(s->fadeTarget_, s->weight + step)
                                                   : std::max(s->fadeTarget_, s->weight - step);
            if (s->weight == s->fadeTarget_) s->fadeRate_ = 0;
            if (s->weight <= 0 && s->fadeTarget_ <= 0) s->finished_ = true;
        }
    }
    // Has to come before the retiring loop, which resets time and weight; otherwise a clip that
    // ends in this step would never show its last pose.
    sample(owner);
    for (auto& s : states_)
        if (s->finished_) retire(*s);
}

void ClipPlayer::resolve(GameObject& owner, AnimationState& s) {
    s.resolved_ = true;
    s.targets_.clear();
    for (const auto& track : s.clip().tracks) {
        Transform* t = track.path.empty() ? &owner.transform() : owner.transform().find(track.path);
        if (!t)
            owner.world().log().errorOnce("anim-path:" + owner.path() + ":" + s.name() + ":" + track.path,
                                          "clip '" + s.name() + "' on '" + owner.path() + "' animates '" + track.path +
                                              "', which it does not have");
        // A missing target still takes a slot, because sample pairs targets_ with tracks by index.
        // The lookup is done once per state, so a descendant added later is not picked up.
        s.targets_.emplace_back(t);
    }
}

void ClipPlayer::sample(GameObject& owner) {
    blends_.clear();
    for (auto& s : states_) {
        if (!s->enabled || s->weight <= 0) continue;
        if (!s->resolved_) resolve(owner, *s);
        const auto& tracks = s->clip().tracks;
        for (size_t i = 0; i < tracks.size(); ++i) {
            Transform* t = s->targets_[i].get();
            if (!t) continue;
            const TransformTrack& track = tracks[i];
            Blend& b = blendFor(blends_, t);
            float w = s->weight;
            if (!track.position.empty()) {
                b.position += track.position.sample(s->time) * w;
                b.positionWeight += w;
            }
            if (!track.rotation.empty()) addRotation(b, math::fromEuler(track.rotation.sample(s->time)), w);
            if (!track.scale.empty()) {
                b.scale += track.scale.sample(s->time) * w;
                b.scaleWeight += w;
            }
        }
    }
    // Only changed values are written, so a resting pose does not make physics re-sync.
    for (const Blend& b : blends_) {
        // A weight of 0 means no playing clip has keys for this property, so it keeps its current
        // value.
        if (b.positionWeight > 0) {
            // Dividing by the total means weights need not add up to 1: 0 at weight 0.25 and 3 at
            // weight 0.5 give 1.5 / 0.75 = 2. A lone clip shows its full pose even at a low
            // weight.
            Vec3 p = b.position / b.positionWeight;
            if (p != b.target->localPosition()) b.target->setLocalPosition(p);
        }
        if (b.rotationWeight > 0) {
            Vec4 v = glm::normalize(b.rotation);
            // The vector holds x, y, z, w, but the quaternion constructor takes w first.
            Quat q(v.w, v.x, v.y, v.z);
            if (q != b.target->localRotation()) b.target->setLocalRotation(q);
        }
        if (b.scaleWeight > 0) {
            Vec3 sc = b.scale / b.scaleWeight;
            if (sc != b.target->localScale()) b.target->setLocalScale(sc);
        }
    }
}

}  // namespace platform::anim
