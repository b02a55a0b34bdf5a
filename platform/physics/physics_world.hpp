#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/types.hpp"
#include "platform/scene/system.hpp"

namespace platform {
class World;
}

namespace platform::physics {

class CharacterController;
namespace detail {
struct WorldState;
struct Access;
}  // namespace detail

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The physics facility of a world (Bullet): reach it with world.system<PhysicsWorld>(). Each fixed
// step it syncs colliders and bodies whose objects moved, advances the simulation, writes the
// dynamic bodies back to their objects, then delivers trigger and collision callbacks.
// Queries return the nearest hit and see trigger volumes only when asked to (`QueryTriggers`);
// directions need not be unit length.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void fixedStep(World& world, float dt) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      LayerMask layers = kDefaultLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    std::optional<RaycastHit> linecast(const Vec3& start, const Vec3& end, LayerMask layers = kDefaultLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = kInfinity, LayerMask layers = kDefaultLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider the sphere touches, nearest first.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask layers = kDefaultLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Ignored pairs and layers persist (also while the colliders are inactive), apply to the
    // character mover and never affect queries.
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool isCollisionIgnored(const Collider& a, const Collider& b) const;
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that `layer` collides with (a row of the collision matrix).
    LayerMask collisionMask(int layer) const;

    // Brings colliders and bodies whose objects moved up to date now (each fixed step does it).
    void syncTransforms();
    size_t colliderCount() const;

private:
    // The Bullet world stays inside the physics folder: its files reach it through
    // detail::Access (bullet_bridge.hpp), nothing else can.
    friend struct detail::Access;
    detail::WorldState& state() { return *state_; }

    std::unique_ptr<detail::WorldState> state_;
};

// Conveniences for game code: the same queries on a world's physics.
std::optional<RaycastHit> raycast(World& world, const Vec3& origin, const Vec3& direction,
                                  float maxDistance = kInfinity, LayerMask layers = kDefaultLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
std::optional<RaycastHit> linecast(World& world, const Vec3& start, const Vec3& end, LayerMask layers = kDefaultLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
std::optional<RaycastHit> sphereCast(World& world, const Vec3& origin, float radius, const Vec3& direction,
                                     float maxDistance = kInfinity, LayerMask layers = kDefaultLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<Collider*> overlapSphere(World& world, const Vec3& center, float radius, LayerMask layers = kDefaultLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
void ignoreLayerCollision(World& world, int layerA, int layerB, bool ignore = true);

}  // namespace platform::physics
