#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip_player.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::anim {

// A minimal state-machine animator: named states, each playing one clip (the state is named
// after its clip). There are no transitions of its own; game code switches states by name.
class Animator : public Component {
public:
    std::vector<AssetRef<AnimationClip>> states;
    std::string defaultState;  // entered on activation; empty: the first state
    float speed = 1;           // multiplies every state's playback

    // Switches to `state` at once (a state already current keeps its time); false if unknown.
    bool play(std::string_view state);
    // Blends into `state` over `duration` seconds.
    bool crossFade(std::string_view state, float duration);
    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view state) const { return current_ == state; }
    // Seconds into the current state, and that over its clip's length.
    float stateTime() const;
    float normalizedTime() const;

    void awake() override;
    void onObjectActivated() override;
    void onObjectDeactivated() override;
    void advance(float dt);

private:
    ClipPlayer& player();
    const AnimationState* currentClip() const;

    ClipPlayer player_;
    std::vector<DueEvent> due_;  // room for the events of a frame
    bool built_ = false;
    std::string current_;
};

}  // namespace platform::anim
