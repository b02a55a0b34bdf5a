#pragma once
#include <memory>

#include "platform/physics/types.hpp"
#include "platform/scene/component.hpp"

namespace platform::physics {

namespace detail {
struct BodyState;
struct WorldState;
}  // namespace detail

// A rigid body made of the non-trigger colliders on its object. Dynamic bodies are moved by the
// simulation and write their object's transform after each fixed step; kinematic ones follow
// their object. The fields are live: writing one (velocity, isKinematic, mass, ...) takes effect
// at the next fixed step, and velocity and angularVelocity read the simulation's values.
// Moving the object from game code teleports the body.
class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    Vec3 velocity{0};
    Vec3 angularVelocity{0};  // radians per second, world axes

    Rigidbody();
    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Pushes away from `center`, falling off linearly to nothing at `radius` (0: no falloff). The
    // push direction starts `upwardsModifier` below the centre, which lifts the body.
    void addExplosionForce(float power, const Vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // Moves the body to the pose during the next fixed step (a kinematic body pushes what it meets).
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);
    Vec3 position() const;
    Quat rotation() const;
    bool isSleeping() const;
    void wakeUp();

    // The Bullet side, for platform/physics only.
    detail::BodyState& physicsState() const { return *state_; }

private:
    friend class PhysicsWorld;
    friend struct detail::BodyState;
    friend struct detail::WorldState;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace platform::physics
