#include "platform/physics/character_joint.hpp"

#include "platform/physics/bullet_bridge.hpp"

namespace platform::physics {

FIVEDAYS_REGISTER(CharacterJoint)

CharacterJoint::CharacterJoint() : state_(std::make_unique<detail::JointState>(*this)) {}

CharacterJoint::~CharacterJoint() {
    if (state_->live && state_->physics) state_->physics->state().removeJoint(*this);
}

void CharacterJoint::onEnable() {
    state_->physics = world().system<PhysicsWorld>();
    if (state_->physics) state_->physics->state().addJoint(*this);
}

void CharacterJoint::onDisable() {
    if (state_->live && state_->physics) state_->physics->state().removeJoint(*this);
}

}  // namespace platform::physics
