#pragma once
#include "platform/scene/component.hpp"

namespace platform::anim {

// Turns a bone (an enemy's head) toward a target on top of whatever the clips posed, easing in
// and out. Switched on and off with the component's enabled flag; when off the bone keeps the
// animated pose. Runs in lateUpdate, after the frame's clips have been sampled.
class HeadLookAt : public Behaviour {
public:
    Handle<Transform> bone;     // the bone turned; empty: this object
    Handle<Transform> target;   // looked at; nothing happens without one
    Vec3 forwardAxis{0, 0, 1};  // the bone's local axis that points where the head looks
    float smoothing = 5;        // how fast the turn follows, per second; 0: at once
    float maxAngle = 70;        // degrees the head may turn away from its animated direction

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    Transform& boneTransform() const;

    Quat base_{1, 0, 0, 0};     // the bone's local rotation before our turn
    Quat applied_{1, 0, 0, 0};  // what we wrote last frame, to tell when a clip wrote anew
    Quat turn_{1, 0, 0, 0};     // current world-space turn added to the base
    bool holding_ = false;
};

}  // namespace platform::anim
