/*
 * Runs a set of clips as named states, one of them current, on top of the same clip player and
 * event firing that Animation uses. Activation enters the default state and deactivation clears
 * it; between the two, only play and crossFade change which state is current. The player is built
 * from the state list on first use.
 */
#include "platform/animation/animator.hpp"

#include "platform/animation/animation.hpp"
#include "platform/animation/animation_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::anim {

ClipPlayer& Animator::player() {
    if (!built_) {
        built_ = true;
        for (const auto& s : states)
            if (s) player_.addClip(s.asset);
        // A state whose clip plays once holds its last pose, as a state machine's states do.
        for (const auto& s : player_.states())
            if (s->wrapMode == WrapMode::Once) s->wrapMode = WrapMode::ClampForever;
    }
    return player_;
}

void Animator::awake() {
    world().system<AnimationSystem>().add(*this);
}

void Animator::onObjectActivated() {
    std::string entry = defaultState;
    // Asks the player and not the `states` field for the first state, so empty references at the
    // head of the list are skipped.
    if (entry.empty() && !player().states().empty()) entry = player().states().front()->name();
    current_.clear();
    if (!entry.empty()) play(entry);
}

void Animator::onObjectDeactivated() {
    player().stop();
    current_.clear();
}

bool Animator::play(std::string_view state) {
    if (!player().play(state)) return false;
    // Set only after the player accepts the name, so an unknown state leaves the current one
    // playing and still reported.
    current_ = std::string(state);
    return true;
}

bool Animator::crossFade(std::string_view state, float duration) {
    if (!player().crossFade(state, duration)) return false;
    current_ = std::string(state);
    return true;
}

const AnimationState* Animator::currentClip() const {
    return current_.empty() ? nullptr : const_cast<Animator*>(this)->player().state(current_);
}

float Animator::stateTime() const {
    const AnimationState* s = currentClip();
    return s ? s->time : 0;
}

float Animator::normalizedTime() const {
    const AnimationState* s = currentClip();
    return s ? s->normalizedTime() : 0;
}

void Animator::advance(float dt) {
    // `speed` multiplies each state's own speed but not the fades, which run on plain dt. At speed
    // 0 the pose freezes while a cross-fade still completes.
    advanceAndFire(gameObject(), player(), due_, dt, speed);
}

FIVEDAYS_DESCRIBE(Animator, Component) {
    d.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed);
}

}  // namespace platform::anim
