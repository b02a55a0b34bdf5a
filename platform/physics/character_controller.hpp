#pragma once
#include "platform/physics/collider.hpp"

namespace platform::physics {

class MovementSolver;
namespace detail {
struct WorldState;
}

// The character mover: an upright capsule moved by displacements with collide-and-slide on convex
// sweeps. It slides along walls, steps up to stepOffset, climbs slopes up to slopeLimit degrees,
// keeps skinWidth between itself and everything else, and pushes dynamic bodies it walks into.
// Height, radius and centre are in the object's local space (height by the Y scale, radius by
// the larger of the X and Z scales); stepOffset and skinWidth are world units. Every field may
// change at run time. Writing the object's position teleports the mover; moving its parent carries
// it along. Disabled, it neither moves nor collides nor touches trigger volumes.
class CharacterController : public Collider {
public:
    float height = 2;
    float radius = 0.5f;
    Vec3 center{0};
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    CharacterController();
    ~CharacterController() override;

    // Moves by `displacement` (world units); returns what it touched.
    CollisionFlags move(const Vec3& displacement);
    // Moves horizontally at `speed` (units per second; its vertical part is ignored) for one frame
    // time, falling under gravity while not grounded. Returns whether it is grounded.
    bool simpleMove(const Vec3& speed);
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The velocity of the last move (its displacement over the frame time).
    Vec3 velocity() const { return velocity_; }

    void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
    std::optional<FieldProblem> checkFields() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    Vec3 shapeCenter() const override { return center; }

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    bool grounded_ = false;
    CollisionFlags flags_ = None;
    Vec3 velocity_{0};
    float fallSpeed_ = 0;  // simpleMove's accumulated gravity
};

}  // namespace platform::physics
