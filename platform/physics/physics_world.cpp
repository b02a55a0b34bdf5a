/*
 * Steps the Bullet simulation, answers ray, sweep and overlap queries, and keeps the rules for
 * which colliders may touch. All of it works on one shared WorldState, which the queries flush
 * before they test anything. A query runs a Bullet callback that filters by layer and trigger,
 * then turns what it kept into engine types. The ignore rules live in a set of collider pairs and
 * a layer matrix, and changing either also refreshes pairs that Bullet has already found. The free
 * functions at the end fetch the system from a World and forward to it.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_bridge.hpp"

namespace platform::physics {

namespace {
// The comma expression registers the factory while statics are initialised and yields true; the
// constant exists only to make that call run.
const bool kRegistered =
    (registerSystem(FrameOrder::Physics, [](World& w) { return std::make_unique<PhysicsWorld>(w); }), true);

// A contact this close counts as touching for collision callbacks (resting bodies hover within it).
constexpr float kContactSlop = 0.01f;
// Rays longer than this lose precision in single-precision Bullet; nothing in a level is further.
constexpr float kLongestRay = 1e5f;

// The layer must be a valid bit index, since a negative or too large shift is undefined. A mask of
// 0b101 admits layers 0 and 2.
bool inMask(LayerMask mask, int layer) {
    return (mask >> layer) & 1u;
}

// Broad test: a static chunk holds colliders whose objects may have changed layer since, so its
// children are tested one by one (inChildMask) instead.
bool mayHit(const detail::WorldState& w, const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && w.isTriggerObject(o)) return false;
    return o->getUserIndex() == detail::kChunkObject || inMask(mask, w.layerOf(o));
}

// Finishes the layer test that mayHit leaves open for chunks. Any other object passes at once,
// because mayHit has already checked its layer; a chunk child without a collider is refused.
bool inChildMask(const detail::WorldState& w, const btCollisionObject* o, int child, LayerMask mask) {
    if (o->getUserIndex() != detail::kChunkObject) return true;
    const Collider* c = w.colliderOf(o, child);
    // The clamp keeps the shift in inMask valid when an object carries a layer number out of
    // range.
    return c && inMask(mask, std::clamp(c->gameObject().layer(), 0, kLayerCount - 1));
}

// Nearest-hit callbacks that skip layers outside the mask (and trigger volumes unless asked for
// them), and remember which compound child was hit.
struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
    RayQuery(detail::WorldState& w, const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestRayResultCallback(from, to), world(w), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayHit(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int part = detail::hitChildIndex(r.m_localShapeInfo);
        // Returning the unchanged closest fraction drops this hit without shortening the ray, so a
        // collider further along can still be found.
        if (!inChildMask(world, r.m_collisionObject, part, mask)) return m_closestHitFraction;
        // Stored only for accepted hits, so that it stays in step with the collision object the
        // base class records; hitFrom needs the two to match.
        child = part;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    detail::WorldState& world;
    LayerMask mask;
    QueryTriggers triggers;
    int child = -1;
};

struct SweepQuery : btCollisionWorld::ClosestConvexResultCallback {
    SweepQuery(detail::WorldState& w, const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestConvexResultCallback(from, to), world(w), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayHit(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A collider the sphere starts in is not in its way (as with rays).
        if (r.m_hitFraction <= 1e-5f) return m_closestHitFraction;
        int part = detail::hitChildIndex(r.m_localShapeInfo);
        // As with rays, a refused child leaves the closest fraction alone and the sweep looks on
        // past it.
        if (!inChildMask(world, r.m_hitCollisionObject, part, mask)) return m_closestHitFraction;
        child = part;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    detail::WorldState& world;
    LayerMask mask;
    QueryTriggers triggers;
    int child = -1;
};

// Gathers each overlapping collider once, with the distance from center to its nearest contact
// point. Set center before the test runs, because distances are measured as the contacts arrive.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(detail::WorldState& w, const btCollisionObject* s, LayerMask m, QueryTriggers t)
        : world(w), self(s), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && mayHit(world, o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // A positive distance is a gap between the surfaces; zero, just touching, still counts as
        // an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can arrive as either of the two objects. The other one is what was hit, and
        // its child index and contact point must be taken from the same side.
        bool first = w0->getCollisionObject() != self;
        const btCollisionObject* other = first ? w0->getCollisionObject() : w1->getCollisionObject();
        Collider* c = world.colliderOf(other, first ? i0 : i1);
        if (!c || !inChildMask(world, other, first ? i0 : i1, mask)) return 0;
        float d = (first ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB()).distance(center);
        // One collider can report several contacts. Contacts at 0.4 and then 0.25 leave a single
        // entry at 0.25, so the later sort uses the nearest.
        auto it = std::find_if(found.begin(), found.end(), [c](const auto& f) { return f.second == c; });
        if (it == found.end())
            found.emplace_back(d, c);
        else
            it->first = std::min(it->first, d);
        return 0;
    }
    detail::WorldState& world;
    const btCollisionObject* self;
    LayerMask mask;
    QueryTriggers triggers;
    btVector3 center{0, 0, 0};
    std::vector<std::pair<float, Collider*>> found;
};

// Shared by ray and sphere casts. If no collider is found for the object and child, the collider,
// object and body fields keep their defaults, while point, normal and distance are still filled
// in.
RaycastHit hitFrom(detail::WorldState& w, const btCollisionObject* o, int child, const btVector3& point,
                   const btVector3& normal, float distance) {
    RaycastHit hit;
    if (Collider* c = w.colliderOf(o, child)) {
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        hit.rigidbody = c->attachedRigidbody();
    }
    hit.point = detail::toGlm(point);
    hit.normal = math::normalizedOrZero(detail::toGlm(normal));
    hit.distance = distance;
    return hit;
}

}  // namespace

// ---- the system ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : state_(std::make_unique<detail::WorldState>(world, *this)) {}
// Defined here because destroying state_ needs WorldState to be a complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(World&, float dt) {
    state_->step(dt);
}

Vec3 PhysicsWorld::gravity() const {
    return detail::toGlm(state_->dynamics.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
    state_->dynamics.setGravity(detail::toBt(g));
    // Bullet's own setGravity passes the new value on to active bodies only. This loop also
    // reaches sleeping ones that use gravity and wakes them, or they would stay at rest under the
    // old pull.
    for (Rigidbody* b : state_->bodies) {
        auto& s = *b->state_;
        if (s.body && s.gravity) {
            s.body->setGravity(detail::toBt(g));
            s.body->activate();
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask layers, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // A direction of almost no length cannot be normalised, so it gives no hit. The negated
    // comparison also turns away a NaN distance, which a plain `<= 0` would let through.
    if (length < 1e-12f || !(maxDistance > 0)) return std::nullopt;
    state_->flush();
    const float reach = std::min(maxDistance, kLongestRay);
    // The direction is divided by its length, so it need not be a unit vector: (0, 0, 2) with a
    // maxDistance of 10 ends 10 units along z, not 20.
    const btVector3 from = detail::toBt(origin), to = detail::toBt(origin + direction / length * reach);
    RayQuery query(*state_, from, to, layers, triggers);
    state_->dynamics.rayTest(from, to, query);
    if (!query.hasHit()) return std::nullopt;
    // The fraction is relative to the capped ray, so it is scaled by reach, not maxDistance: a hit
    // at 0.25 of a reach of 40 is 10 away. An infinite maxDistance therefore still gives a finite
    // result.
    return hitFrom(*state_, query.m_collisionObject, query.child, query.m_hitPointWorld, query.m_hitNormalWorld,
                   query.m_closestHitFraction * reach);
}

std::optional<RaycastHit> PhysicsWorld::linecast(const Vec3& start, const Vec3& end, LayerMask layers,
                                                 QueryTriggers triggers) {
    // Equal end points make a zero direction, which raycast answers with no hit. A segment longer
    // than kLongestRay is cut at that length.
    return raycast(start, end - start, glm::length(end - start), layers, triggers);
}

// Works like raycast, but sweeps a sphere between two unrotated transforms. The distance returned
// is how far the centre travels, not how far away the contact point is: a sphere of radius 1 cast
// 10 units along x from 0 at a wall at x = 6 stops at a fraction of about 0.5 and reports about 5.
std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, LayerMask layers, QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    state_->flush();
    const float reach = std::min(maxDistance, kLongestRay);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), detail::toBt(origin));
    btTransform to(btQuaternion::getIdentity(), detail::toBt(origin + direction / length * reach));
    SweepQuery query(*state_, from.getOrigin(), to.getOrigin(), layers, triggers);
    state_->dynamics.convexSweepTest(&sphere, from, to, query, 0);
    if (!query.hasHit()) return std::nullopt;
    return hitFrom(*state_, query.m_hitCollisionObject, query.child, query.m_hitPointWorld, query.m_hitNormalWorld,
                   query.m_closestHitFraction * reach);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask layers,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    state_->flush();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only borrows it, so nothing has to be
    // removed afterwards. The sphere is declared first because the probe keeps a plain pointer to
    // it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(center)));
    OverlapQuery query(*state_, &probe, layers, triggers);
    query.center = detail::toBt(center);
    state_->dynamics.contactTest(&probe, query);
    // Gives callers the nearest collider first, measured to contact points and not to object
    // origins.
    std::sort(query.found.begin(), query.found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [d, c] : query.found) out.push_back(c);
    return out;
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    auto key = detail::idPairOf(a, b);
    // Stops when the set is already as wanted: insert reports false for a pair that is present,
    // and erase returns 0 for one that is absent. Repeated calls thus skip the refresh below.
    if (ignore ? !state_->ignoredPairs.insert(key).second : state_->ignoredPairs.erase(key) == 0) return;
    // A collider may sit in a chunk, have its own object or be part of a body's compound.
    // Whichever Bullet object carries it must have its pairs refreshed, or pairs found earlier
    // would outlive the new rule.
    for (const Collider* c : {&a, &b}) {
        auto& s = *c->state_;
        if (!s.physics) s.physics = this;                                 // so that destroying it drops the pair
        if (s.chunk) state_->colliderChanged(const_cast<Collider&>(*c));  // needs an object of its own
        if (s.object) state_->refreshPairs(s.object.get());
        if (s.compoundOf && s.compoundOf->state_->body) state_->refreshPairs(s.compoundOf->state_->body.get());
    }
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
    return state_->ignoredPairs.count(detail::idPairOf(a, b)) > 0;
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return;
    // Both halves are written so that the order of the two layers never matters. Ignoring 2 and 5
    // clears bit 5 of row 2 and bit 2 of row 5; a layer paired with itself just sets the same bit
    // twice.
    auto set = [&](int x, int y) {
        if (ignore)
            state_->matrix[x] &= ~(1u << y);
        else
            state_->matrix[x] |= 1u << y;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs already found stay until their objects' proxies are refreshed; static ones never pair
    // with each other, so refreshing everything that moves is enough.
    for (Collider* c : state_->colliders)
        if (c->state_->object && !c->state_->object->isStaticObject()) state_->refreshPairs(c->state_->object.get());
    // Colliders in a compound are covered through their body's object, which the loop above does
    // not visit.
    for (Rigidbody* b : state_->bodies)
        if (b->state_->body) state_->refreshPairs(b->state_->body.get());
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
    // Out-of-range layers read as not ignored, in line with ignoreLayerCollision, which refuses to
    // change them.
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return false;
    return !state_->layersCollide(layerA, layerB);
}

// Bit y is set when the given layer collides with layer y, so the result can be passed to a query
// as its mask. An out-of-range layer gives 0, which matches nothing.
LayerMask PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? state_->matrix[layer] : 0;
}

// Flushes on both sides of sync(): it starts from a flushed state, and whatever it leaves pending
// is dealt with before the call returns.
void PhysicsWorld::syncTransforms() {
    state_->flush();
    state_->sync();
    state_->flush();
}

size_t PhysicsWorld::colliderCount() const {
    return state_->colliders.size();
}

// ---- conveniences -------------------------------------------------------------------------------

std::optional<RaycastHit> raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                                  LayerMask layers, QueryTriggers triggers) {
    return world.system<PhysicsWorld>().raycast(origin, direction, maxDistance, layers, triggers);
}

std::optional<RaycastHit> linecast(World& world, const Vec3& start, const Vec3& end, LayerMask layers,
                                   QueryTriggers triggers) {
    return world.system<PhysicsWorld>().linecast(start, end, layers, triggers);
}

std::optional<RaycastHit> sphereCast(World& world, const Vec3& origin, float radius, const Vec3& direction,
                                     float maxDistance, LayerMask layers, QueryTriggers triggers) {
    return world.system<PhysicsWorld>().sphereCast(origin, radius, direction, maxDistance, layers, triggers);
}

std::vector<Collider*> overlapSphere(World& world, const Vec3& center, float radius, LayerMask layers,
                                     QueryTriggers triggers) {
    return world.system<PhysicsWorld>().overlapSphere(center, radius, layers, triggers);
}

void ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The world is taken from a alone, so both colliders are expected to belong to the same one.
    a.world().system<PhysicsWorld>().ignoreCollision(a, b, ignore);
}

void ignoreLayerCollision(World& world, int layerA, int layerB, bool ignore) {
    world.system<PhysicsWorld>().ignoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace platform::physics
