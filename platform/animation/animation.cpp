/*
 * Lets game code and scene data play clips by name on one object, and fires the clip events on its
 * components. The clip fields are only the source: the first access through player() copies them
 * into the clip player, which holds all playback state from then on. Waking registers the
 * component with the animation system, whose frame step calls advance.
 */
#include "platform/animation/animation.hpp"

#include <utility>

#include "platform/animation/animation_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::anim {

ClipPlayer& Animation::player() {
    // Runs once, on first use, so later changes to the clip fields have no effect; addClip adds to
    // a built player. A listed clip with the default clip's name takes over its slot.
    if (!built_) {
        built_ = true;
        if (clip) player_.addClip(clip.asset);
        for (const auto& c : clips)
            if (c) player_.addClip(c.asset);
    }
    return player_;
}

void Animation::awake() {
    world().system<AnimationSystem>().add(*this);
}

void Animation::onObjectActivated() {
    if (playAutomatically && clip) play();
}

void Animation::onObjectDeactivated() {
    // Stopping rewinds every clip, so a reactivated object starts over instead of resuming.
    player().stop();
}

bool Animation::play() {
    return clip && play(clip->name);
}

bool Animation::play(std::string_view name) {
    if (!gameObject().activeInHierarchy()) return false;
    return player().play(name);
}

void Animation::crossFade(std::string_view name, float fadeLength) {
    if (gameObject().activeInHierarchy()) player().crossFade(name, fadeLength);
}

void Animation::stop() {
    player().stop();
}
void Animation::stop(std::string_view name) {
    player().stop(name);
}
bool Animation::isPlaying(std::string_view name) const {
    return player().isPlaying(name);
}
bool Animation::isPlaying() const {
    return player().isPlaying();
}
AnimationState* Animation::state(std::string_view name) {
    return player().state(name);
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = state(name)) return *s;
    throw NullReference("no clip '" + std::string(name) + "' on the animation of '" + gameObject().path() + "'");
}

void Animation::addClip(std::shared_ptr<const AnimationClip> c, std::string name) {
    player().addClip(std::move(c), std::move(name));
}

int Animation::clipCount() const {
    return static_cast<int>(player().states().size());
}

void Animation::advance(float dt) {
    advanceAndFire(gameObject(), player(), due_, dt);
}

void advanceAndFire(GameObject& owner, ClipPlayer& player, std::vector<DueEvent>& room, float dt, float speedScale) {
    // The list is held here while the events fire, as one of them may advance this player again.
    std::vector<DueEvent> due = std::exchange(room, {});
    // Writes the pose and retires finished clips before any event fires. A handler thus sees this
    // frame's transforms, and can replay the clip that has just ended without it being stopped
    // again.
    player.advance(owner, dt, due, speedScale);
    Handle<GameObject> self(&owner);
    for (const DueEvent& d : due) {
        if (!self) break;
        Registry::instance().callMethod(owner, d.event->method, d.event->arg);
    }
    due.clear();  // lets go of the clips the events came from
    room = std::move(due);
}

FIVEDAYS_DESCRIBE(Animation, Component) {
    d.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .method("Play", &Animation::playByName);
}

}  // namespace platform::anim
