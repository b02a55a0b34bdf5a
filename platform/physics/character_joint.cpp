/*
 * Ties a joint component's life to the physics world: enabling it looks up PhysicsWorld and
 * registers the joint there, and disabling or destroying it takes a live joint out again. The
 * settings are plain described fields, while the Bullet side sits in a JointState owned by the
 * component.
 */
#include "platform/physics/character_joint.hpp"

#include "platform/physics/bullet_bridge.hpp"
#include "platform/scene/describe.hpp"

namespace platform::physics {

FIVEDAYS_DESCRIBE(CharacterJoint, Component) {
    d.field("connectedBody", &CharacterJoint::connectedBody, platform::optional)  // unset: held to the world
        .field("anchor", &CharacterJoint::anchor)
        .field("axis", &CharacterJoint::axis)
        .field("swingAxis", &CharacterJoint::swingAxis)
        .field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .field("swing1Limit", &CharacterJoint::swing1Limit)
        .field("swing2Limit", &CharacterJoint::swing2Limit)
        .field("enableCollision", &CharacterJoint::enableCollision);
}

CharacterJoint::CharacterJoint() : state_(std::make_unique<detail::JointState>(*this)) {}

CharacterJoint::~CharacterJoint() {
    // Removal has to happen in this body, while state_ and the fields still exist; members are
    // destroyed right after it.
    if (state_->live && state_->physics) detail::Access::state(*state_->physics).removeJoint(*this);
}

void CharacterJoint::onEnable() {
    state_->physics = &world().system<PhysicsWorld>();
    if (state_->physics) detail::Access::state(*state_->physics).addJoint(*this);
}

void CharacterJoint::onDisable() {
    if (state_->live && state_->physics) detail::Access::state(*state_->physics).removeJoint(*this);
}

}  // namespace platform::physics
