#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip_player.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::anim {

// The legacy clip player of one object: named clips, played, cross-faded and stopped by name.
// Clips run in scaled game time (System::animate) and only while this component is enabled and
// its object active; events fire on the object's components as the playhead passes them.
class Animation : public Component {
public:
    AssetRef<AnimationClip> clip;  // the default clip
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;  // play the default clip whenever the object activates

    // Plays the default clip / the named one, stopping the others; a clip already playing keeps
    // its time. False (and nothing happens) for an unknown clip or an inactive object.
    bool play();
    bool play(std::string_view name);
    // The same, bindable from scene data (a trigger or a button that starts a clip).
    void playByName(const std::string& name) { play(name); }
    // Fades the named clip in and the others out over `fadeLength` seconds.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip, or null; `operator[]` throws NullReference for an unknown clip (the
    // engine logs it once at the calling callback, as with any missing reference).
    AnimationState* state(std::string_view name);
    AnimationState& operator[](std::string_view name);
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    int clipCount() const;

    void awake() override;
    void onObjectActivated() override;
    void onObjectDeactivated() override;

    // Called by the animation system once per frame.
    void advance(float dt);

private:
    ClipPlayer& player();
    const ClipPlayer& player() const { return const_cast<Animation*>(this)->player(); }

    ClipPlayer player_;
    std::vector<DueEvent> due_;  // room for the events of a frame
    bool built_ = false;
};

// Advances `player` and fires the clip events that fell due on `owner`'s components, stopping if
// the object goes away. Their list keeps its room in `room` from frame to frame.
void advanceAndFire(GameObject& owner, ClipPlayer& player, std::vector<DueEvent>& room, float dt, float speedScale = 1);

}  // namespace platform::anim
