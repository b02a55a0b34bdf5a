#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.hpp"
#include "platform/core/handle.hpp"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace platform::anim {

// The playback state of one clip on one object. Game code reads and writes these directly
// (`animation["Walk"].speed = 1.4f`).
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip, std::string name);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }
    float normalizedTime() const { return clip_->length > 0 ? time / clip_->length : 0; }

    float speed = 1;       // negative plays backwards; a clip started from rest then begins at its end
    float time = 0;        // seconds into the clip; writing it jumps without firing the events between
    float weight = 0;      // share in the blend while cross-fading
    bool enabled = false;  // playing (a fading-out clip stays enabled until its weight reaches 0)
    WrapMode wrapMode;     // from the clip; may be changed per object

private:
    friend class ClipPlayer;
    std::shared_ptr<const AnimationClip> clip_;
    std::string name_;
    std::vector<Handle<Transform>> targets_;  // per track; resolved on first sampling
    bool resolved_ = false;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0: no fade
    bool finished_ = false;
    bool fresh_ = false;     // an event exactly at the start point still fires
    bool fromRest_ = false;  // started and not yet advanced: a negative speed begins at the end
    float lastTime_ = 0;     // to tell a jump written by game code from playback
};

// An event due in this frame, fired after every clip has advanced and been sampled.
struct DueEvent {
    const AnimationEvent* event;
    std::shared_ptr<const AnimationClip> clip;  // keeps `event` alive if the clip is removed
};

// The clip-playing machinery shared by the legacy `Animation` component and the `Animator`.
class ClipPlayer {
public:
    // One animated transform's pose, summed over the clips that move it, while sampling.
    struct Blend {
        Transform* target;
        Vec3 position{0};
        float positionWeight = 0;
        Vec4 rotation{0};
        float rotationWeight = 0;
        Vec3 scale{0};
        float scaleWeight = 0;
    };

    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Plays `name` at full weight and stops every other clip. A clip that is already playing
    // keeps its time. False when there is no such clip.
    bool play(std::string_view name);
    // Fades `name` in and every other playing clip out over `fadeLength` seconds. Toward a clip
    // already fading in (or faded in) while the others fade out, it keeps the running fade.
    bool crossFade(std::string_view name, float fadeLength);
    void stop();
    void stop(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Moves every playing clip on by `dt` seconds (times `speedScale`), collects the events the
    // playheads passed, writes the blended pose onto `owner`'s hierarchy and retires clips that ended.
    void advance(GameObject& owner, float dt, std::vector<DueEvent>& due, float speedScale = 1);

private:
    void start(AnimationState& s);
    bool fadingToward(const AnimationState& target) const;
    void retire(AnimationState& s);
    void advanceTime(AnimationState& s, float delta, std::vector<DueEvent>& due);
    void sample(GameObject& owner);
    void resolve(GameObject& owner, AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Blend> blends_;  // kept between frames so sampling allocates nothing
};

}  // namespace platform::anim
