/*
 * With a target set, lateUpdate lays an eased world-space turn over the bone's own rotation and
 * writes the result to the bone. It remembers what it wrote: a bone still holding exactly that has
 * not been posed since, so the stored base is reused. Enabling starts again from no turn, and
 * disabling uses the same comparison to put the base back.
 */
#include "platform/animation/head_look_at.hpp"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::anim {

Transform& HeadLookAt::boneTransform() const {
    return bone ? *bone : transform();
}

void HeadLookAt::onEnable() {
    holding_ = false;
    turn_ = math::identity();
}

void HeadLookAt::onDisable() {
    // Give the bone back its own pose unless a clip has written it since.
    if (!holding_) return;
    Transform& b = boneTransform();
    if (b.localRotation() == applied_) b.setLocalRotation(base_);
    holding_ = false;
}

void HeadLookAt::lateUpdate() {
    if (!target) return;
    Transform& b = boneTransform();
    // Without this test, a bone no clip moves would take its turned pose as the base and wind
    // further each frame.
    if (!holding_ || b.localRotation() != applied_) base_ = b.localRotation();
    Quat parent = b.parent() ? b.parent()->rotation() : math::identity();
    Quat baseWorld = parent * base_;
    Vec3 from = glm::normalize(baseWorld * forwardAxis);
    Vec3 to = math::normalizedOrZero(target->position() - b.position());
    Quat wanted = math::identity();
    if (to != Vec3(0)) {
        wanted = glm::rotation(from, to);
        float angle = math::angleBetween(from, to);
        // With maxAngle 70 and a target 140 degrees off, the factor 0.5 stops halfway along the
        // same arc.
        if (angle > maxAngle && angle > 0) wanted = glm::slerp(math::identity(), wanted, maxAngle / angle);
    }
    float dt = time().deltaTime();
    float follow = smoothing > 0 ? 1 - std::exp(-smoothing * dt) : 1;
    turn_ = glm::normalize(glm::slerp(turn_, wanted, follow));
    applied_ = glm::normalize(glm::inverse(parent) * turn_ * baseWorld);
    b.setLocalRotation(applied_);
    // Read back as the bone holds it, because the later comparisons are exact.
    applied_ = b.localRotation();
    holding_ = true;
}

FIVEDAYS_DESCRIBE(HeadLookAt, Behaviour) {
    d.field("bone", &HeadLookAt::bone, optional)
        .field("target", &HeadLookAt::target, optional)
        .field("forwardAxis", &HeadLookAt::forwardAxis)
        .field("smoothing", &HeadLookAt::smoothing)
        .field("maxAngle", &HeadLookAt::maxAngle);
}

}  // namespace platform::anim
