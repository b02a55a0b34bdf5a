#pragma once
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/scene/system.hpp"

namespace platform::anim {

class Animation;
class Animator;

// Advances every clip player in scaled game time, in creation order, at step 4 of the frame
// (after sequences resume, before lateUpdate), so lateUpdate sees this frame's pose.
class AnimationSystem : public System {
public:
    void add(Animation& a);
    void add(Animator& a);
    void animate(World& world, float dt) override;

private:
    std::vector<Handle<Animation>> animations_;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace platform::anim
