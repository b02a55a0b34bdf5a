#pragma once
// Plain values the physics layer hands to game code: layer masks, force modes, mover flags, hits
// and collisions.
#include <cstdint>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace platform {
class GameObject;
}

namespace platform::physics {

class Collider;
class Rigidbody;

// One bit per layer 0..31.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Layer 2 is the "ignore queries" layer; queries skip it unless asked for it.
constexpr LayerMask kDefaultLayers = ~(1u << 2);
constexpr int kLayerCount = 32;

// A collider's id: given in creation order, never reused.
using ColliderId = std::uint64_t;

// Whether a query sees trigger volumes. By default it does not, so the many volumes the player
// walks through never stop a look ray short; a query that must find a volume asks for them.
enum class QueryTriggers { Ignore, Collide };

enum class ForceMode {
    Force,           // mass × distance / time², applied over the fixed step
    Acceleration,    // distance / time², applied over the fixed step whatever the mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // distance / time, at once whatever the mass
};

// What a character mover touched during its last move.
enum CollisionFlags : unsigned {
    None = 0,
    Sides = 1u << 0,
    Above = 1u << 1,
    Below = 1u << 2,
};

// Hits and collisions hold handles: one kept past the frame reads null once its object is gone.
struct RaycastHit {
    Handle<GameObject> gameObject;  // the collider's object
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // the body the collider belongs to, if any
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // points from the other collider toward the receiver's
    float separation = 0;
};

// Handed to onCollisionEnter: describes the other side of the contact.
struct Collision {
    Handle<GameObject> gameObject;
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    Vec3 relativeVelocity{0};  // the receiver's velocity minus the other's
    std::vector<ContactPoint> contacts;
};

}  // namespace platform::physics
