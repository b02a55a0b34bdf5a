/*
 * Keeps the game-facing side of a rigid body and leaves the Bullet work to the physics world.
 * Enabling registers the component with the world's WorldState, and disabling or destroying it
 * takes it out again. Force and move calls only store sums and targets in the shared BodyState;
 * the next fixed step hands them to Bullet and then clears them. Pose queries read the Bullet body
 * while one is built and the object's transform otherwise.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/physics/bullet_bridge.hpp"
#include "platform/scene/describe.hpp"

namespace platform::physics {

FIVEDAYS_DESCRIBE(Rigidbody, Component) {
    d.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity);
}

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
    // A body that was already disabled is no longer live, so it is not removed a second time here.
    if (state_->live && state_->physics) detail::Access::state(*state_->physics).removeBody(*this);
}

void Rigidbody::onEnable() {
    state_->physics = &world().system<PhysicsWorld>();
    if (state_->physics) detail::Access::state(*state_->physics).addBody(*this);
}

void Rigidbody::onDisable() {
    if (state_->live && state_->physics) detail::Access::state(*state_->physics).removeBody(*this);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    auto& s = *state_;
    switch (mode) {
        case ForceMode::Force:
            s.force += force;
            break;
        case ForceMode::Acceleration:
            // The state keeps only forces and impulses, so modes that disregard mass are
            // multiplied by it here: a velocity change of 2 at mass 3 stores an impulse of 6,
            // which Bullet divides by 3 again.
            s.force += force * mass;
            break;
        case ForceMode::Impulse:
            s.impulse += force;
            break;
        case ForceMode::VelocityChange:
            s.impulse += force * mass;
            break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    addForce(transform().transformDirection(localForce), mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    auto& s = *state_;
    switch (mode) {
        case ForceMode::Force:
            s.torque += torque;
            break;
        case ForceMode::Acceleration:
            s.torque += torque * mass;
            break;
        case ForceMode::Impulse:
            s.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            s.angularImpulse += torque * mass;
            break;
    }
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    addForce(force, mode);
    addTorque(glm::cross(position - this->position(), force), mode);
}

void Rigidbody::addExplosionForce(float power, const Vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 at = position();
    // Falloff uses the distance to the real centre, while the lowered centre only tilts the
    // direction. At distance 4 with radius 10 the factor is 0.6, so a power of 100 pushes with 60.
    const float distance = glm::length(at - center);
    if (radius > 0 && distance > radius) return;
    Vec3 direction = math::normalizedOrZero(at - (center - Vec3(0, upwardsModifier, 0)));
    if (direction == Vec3(0)) direction = math::up();
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    addForce(direction * power * falloff, mode);
}

void Rigidbody::movePosition(const Vec3& p) {
    state_->targetPosition = p;
}
void Rigidbody::moveRotation(const Quat& q) {
    state_->targetRotation = glm::normalize(q);
}

Vec3 Rigidbody::position() const {
    if (state_->body) return detail::toGlm(state_->body->getWorldTransform().getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (state_->body) return detail::toGlm(state_->body->getWorldTransform().getRotation());
    return transform().rotation();
}

bool Rigidbody::isSleeping() const {
    // A kinematic body, or one not built yet, reports as awake.
    return state_->body && !isKinematic && !state_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (state_->body) state_->body->activate(true);
}

}  // namespace platform::physics
