#pragma once
#include <memory>
#include <vector>

#include "platform/physics/types.hpp"
#include "platform/scene/component.hpp"

class btCollisionShape;

namespace platform::physics {

class PhysicsWorld;
class CharacterController;
namespace detail {
struct ColliderState;
struct WorldState;
}  // namespace detail

// Base of every collider. A live collider (enabled, on an active object) is in the physics world;
// it follows its object's transform, is part of the rigid body on its own object (unless it is a
// trigger) and otherwise stands alone. Change the shape's fields before the collider goes live, or
// call refresh() (the setters do) after changing them at run time.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Walkable static geometry: baked into the navigation mesh.
    bool navigationStatic = false;

    Collider();
    ~Collider() override;
    void onEnable() override;
    void onDisable() override;

    // Given when the collider is created (so scene-file order at load, hierarchy order for a
    // copy) and never reused: ignored pairs are kept by it and callbacks are ordered by it.
    ColliderId id() const;

    // The body this collider moves with: the Rigidbody on its object or on the nearest parent.
    Rigidbody* attachedRigidbody() const;
    void setIsTrigger(bool trigger);
    // Rebuilds the shape from the current fields.
    void refresh();
    // Appends the shape's world-space triangles; cross(b - a, c - a) points out of the shape.
    virtual void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const = 0;

    // The Bullet side, for platform/physics only.
    detail::ColliderState& physicsState() const { return *state_; }

protected:
    // The Bullet shape at the given world scale, centred on shapeCenter().
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) = 0;
    // Offset of the shape from the object's origin, in the object's local space.
    virtual Vec3 shapeCenter() const { return Vec3(0); }
    // Appends local-space triangles (before the object's transform) to world-space lists.
    void appendLocalTriangles(const std::vector<Vec3>& local, const std::vector<int>& indices,
                              std::vector<float>& vertices, std::vector<int>& triangles) const;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend struct detail::ColliderState;
    friend struct detail::WorldState;
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace platform::physics
