#pragma once
// Internal to platform/physics: the Bullet objects behind the components and the world. Nothing
// outside this folder includes it.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/physics/character_controller.hpp"
#include "platform/physics/character_joint.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"

namespace platform::physics::detail {

using IdPair = std::pair<ColliderId, ColliderId>;  // smaller id first
IdPair idPairOf(const Collider& x, const Collider& y);

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toGlm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
// Which triangle of a grouped static mesh a hit struck (each is a child collider), or -1.
inline int hitChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// What a Bullet collision object stands for: its user index says which of these its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2, kChunkObject = 3 };

// How the physics folder's own files reach a world's Bullet state (private to PhysicsWorld).
struct Access {
    static WorldState& state(PhysicsWorld& physics) { return physics.state(); }
};

struct StaticChunk;

struct ColliderState {
    explicit ColliderState(Collider& c);
    Collider& self;
    const ColliderId id;  // creation order, never reused
    PhysicsWorld* physics = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // when the collider stands alone
    Rigidbody* compoundOf = nullptr;            // the body whose compound holds `shape`
    Rigidbody* attached = nullptr;              // attachedRigidbody, cached at placement
    CharacterController* mover = nullptr;       // set when the collider is a character mover
    StaticChunk* chunk = nullptr;               // the static chunk holding `shape`
    int childIndex = -1;                        // in that chunk
    int tracked = -1;                           // slot in WorldState::tracked
    Vec3 builtScale{0};
    bool live = false;     // enabled on an active object: registered with the world
    bool pending = false;  // waiting for placement at the next flush
    bool moved = false;    // has moved since it was placed: kept out of the static chunks
};

// Static geometry that has not moved, gathered per area and layer into one Bullet object, so that
// a level's thousand boxes cost the simulation a few dozen objects per step instead of a thousand.
struct StaticChunk {
    int layer = 0;
    btCompoundShape compound;
    btCollisionObject object;
    std::vector<Collider*> children;  // in child order
};

// A collider whose object's transform is watched each step, in one flat array so the watch stays
// cheap for a level's worth of static colliders.
struct TrackedCollider {
    const Transform* transform;
    unsigned version;
    Collider* collider;
};

struct BodyState {
    explicit BodyState(Rigidbody& b) : self(b) {}
    Rigidbody& self;
    PhysicsWorld* physics = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders;  // compound children, in child order
    unsigned syncedVersion = 0;
    // The field values last applied to (or read back from) Bullet, to notice game-code writes.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true, freezeRotation = false;
    Vec3 velocity{0}, angularVelocity{0};
    Vec3 velocityBeforeStep{0};  // for the relative velocity of collisions
    // Accumulated until the next fixed step.
    Vec3 force{0}, torque{0}, impulse{0}, angularImpulse{0};
    std::optional<Vec3> targetPosition;
    std::optional<Quat> targetRotation;
    bool live = false;
    bool pending = false;
};

struct JointState {
    explicit JointState(CharacterJoint& j) : self(j) {}
    CharacterJoint& self;
    PhysicsWorld* physics = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    Rigidbody* own = nullptr;    // the bodies the constraint holds, while it exists
    Rigidbody* other = nullptr;  // null: held to the world
    bool live = false;
    bool pending = false;  // waiting for its bodies to be built
};

// Two colliders, the one created first as `a`: pairs sort by the colliders' ids, so callbacks
// arrive in the same order on every run whatever the memory layout.
struct PairKey {
    const Collider* a;
    const Collider* b;
    IdPair ids() const;
    bool operator<(const PairKey& o) const { return ids() < o.ids(); }
    bool operator==(const PairKey& o) const { return ids() == o.ids(); }
};
PairKey pairOf(const Collider* x, const Collider* y);

// Broadphase filter: layers, ignored pairs, and which kinds of pairs need contacts at all.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(WorldState& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    WorldState& world;
};

struct WorldState {
    WorldState(World& w, PhysicsWorld& o);
    ~WorldState();

    World& world;
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter{*this};

    std::vector<Collider*> colliders;  // live
    std::vector<Rigidbody*> bodies;    // live
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    std::vector<CharacterJoint*> joints;  // live, in the order they went live
    std::set<IdPair> ignoredPairs;        // kept through deactivation, dropped when a collider is destroyed
    LayerMask matrix[kLayerCount];
    // Sorted by the colliders' ids (PairKey's order), so lookups halve and walks keep the order.
    std::vector<PairKey> triggerPairs;  // touching after the last step
    std::vector<PairKey> contactPairs;  // touching, with a dynamic body, after the last step
    std::map<std::tuple<int, int, int, int>, std::unique_ptr<StaticChunk>> chunks;
    std::vector<TrackedCollider> tracked;

    // Registration from the components' enable and disable.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void colliderChanged(Collider& c);  // shape or trigger flag changed
    void addJoint(CharacterJoint& j);
    void removeJoint(CharacterJoint& j);
    // Places pending colliders and builds pending bodies.
    void flush();
    void sync();
    void step(float dt);

    // Who a Bullet object (and child shape) stands for.
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
    Rigidbody* bodyOf(const btCollisionObject* o) const;
    bool layersCollide(int a, int b) const { return (matrix[a] >> b) & 1u; }
    bool ignored(const btCollisionObject* a, const btCollisionObject* b) const;
    bool isTriggerObject(const btCollisionObject* o) const {
        return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }
    int layerOf(const btCollisionObject* o) const;
    void forgetPairs(const Collider& c);
    void refreshPairs(btCollisionObject* o);
    bool hasIgnoredPair(const Collider& c) const;
    void dropIgnores(const Collider& c);
    // The collider's transform as it is now is what Bullet has.
    void markSynced(Collider& c);

private:
    void place(Collider& c);
    void unplace(Collider& c);
    void buildBody(Rigidbody& b);
    void unbuildBody(Rigidbody& b);
    void buildJoints();
    void buildJoint(CharacterJoint& j);
    void unbuildJoint(CharacterJoint& j);
    void markSubtree(GameObject& root);
    void syncCollider(Collider& c);
    void track(Collider& c);
    void untrack(Collider& c);
    void addToChunk(Collider& c);
    void removeFromChunk(Collider& c);
    void wakeBodiesAround(const btCollisionShape& shape, const btTransform& pose);
    void syncBody(Rigidbody& b);
    void applyBodyFields(Rigidbody& b);
    void writeBack(Rigidbody& b);
    void dispatchContacts();
    void gatherTouches();

    // Room kept from one step to the next, so a steady step allocates nothing (no callback can
    // step the world, so none of it is in use twice at once).
    struct Touch {
        PairKey key;
        std::uint32_t order;  // in which the contact was found: contacts keep it within a pair
        bool trigger;
        ContactPoint contact;  // none for a trigger
    };
    enum class EventKind { Enter, Stay, Exit, Hit };
    struct ContactEvent {
        EventKind kind;
        PairKey key;
        std::uint32_t firstContact, contactCount;  // in contactsBuffer (hits only)
    };
    std::vector<Touch> touchesBuffer;
    std::vector<ContactPoint> contactsBuffer;
    std::vector<ContactEvent> eventsBuffer;
    std::vector<PairKey> triggersNowBuffer, contactsNowBuffer;
    std::vector<Handle<Component>> receiversBuffer;
    std::vector<Collider*> movedBuffer;
    std::vector<Rigidbody*> bodiesBuffer;
};

// A collider's world pose: its object's position and rotation, moved by the shape's centre.
btTransform colliderPose(const Collider& c, const Vec3& center, bool upright);
Vec3 absScale(const Transform& t);

}  // namespace platform::physics::detail
