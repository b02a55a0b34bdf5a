#include "platform/animation/animation_system.hpp"

#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/world.hpp"

namespace platform::anim {

namespace {
// Players added while events run (an event that instantiates an animated object) join next
// frame; destroyed ones drop out.
template <class T>
void step(World& world, std::vector<Handle<T>>& list, float dt) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Handle<T> h = list[i];
        if (h && h->isActiveAndEnabled()) world.guarded(*h, "animate", [&] { h->advance(dt); });
    }
}
}  // namespace

void AnimationSystem::add(Animation& a) {
    animations_.emplace_back(&a);
}
void AnimationSystem::add(Animator& a) {
    animators_.emplace_back(&a);
}

void AnimationSystem::animate(World& world, float dt) {
    step(world, animations_, dt);
    step(world, animators_, dt);
}

namespace {
const bool registered = [] {
    registerSystem(FrameOrder::Animation, [](World&) { return std::make_unique<AnimationSystem>(); });
    return true;
}();
}  // namespace

}  // namespace platform::anim
