/*
 * Moves an upright capsule through the Bullet world, one displacement at a time. move() brings the
 * capsule shape up to date, wraps the world in a BulletMoverWorld and lets MovementSolver find the
 * path through its sweep, ray, overlap and touch calls. It then writes the result back to both the
 * transform and the Bullet object. The three kinds of query share one filter, moverSees().
 * simpleMove() turns gravity into a displacement for move() and relies on the grounded flag that
 * the previous move left behind.
 */
#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/physics/bullet_bridge.hpp"
#include "platform/physics/movement_solver.hpp"
#include "platform/scene/describe.hpp"

namespace platform::physics {

// One mover per object: two would push each other out of the same place.
std::optional<Component::FieldProblem> CharacterController::checkFields() const {
    for (const auto& c : gameObject().components())
        if (c.get() != this && dynamic_cast<const CharacterController*>(c.get()))
            return FieldProblem{"", "an object holds at most one CharacterController"};
    // Written as !(x >= 0) rather than x < 0 so that NaN, which fails every comparison, is refused
    // as well.
    if (!(height >= 0)) return FieldProblem{"height", "must be 0 or more"};
    if (!(radius >= 0)) return FieldProblem{"radius", "must be 0 or more"};
    if (!(stepOffset >= 0)) return FieldProblem{"stepOffset", "must be 0 or more"};
    if (!(skinWidth >= 0)) return FieldProblem{"skinWidth", "must be 0 or more"};
    return std::nullopt;
}

FIVEDAYS_DESCRIBE(CharacterController, Collider) {
    d.field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("center", &CharacterController::center)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth);
}

namespace {

// A capsule has a single radius, so the larger horizontal scale wins and the sign is dropped: a
// scale of (2, 1, -3) gives 3.
float horizontalScale(const Vec3& s) {
    return std::max(std::abs(s.x), std::abs(s.z));
}

// The object a collider or body stands for (static chunks hold nothing below a mover).
const GameObject* objectOf(const btCollisionObject* o) {
    // The user index tells which state type the user pointer holds, so it has to be tested before
    // the cast. An object with any other index gives null.
    if (o->getUserIndex() == detail::kColliderObject)
        return &static_cast<const detail::ColliderState*>(o->getUserPointer())->self.gameObject();
    if (o->getUserIndex() == detail::kBodyObject)
        return &static_cast<const detail::BodyState*>(o->getUserPointer())->self.gameObject();
    return nullptr;
}

bool isOnOrBelow(const GameObject& root, const GameObject* obj) {
    // Climbs from obj through its parents until it meets root or runs out. A null obj never enters
    // the loop and counts as outside.
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// What the mover may touch: solid colliders on layers it collides with, not ignored, and not on its
// own object or below it (a hand model, the sight points the enemies' eyes look for).
bool moverSees(detail::WorldState& w, const btCollisionObject* self, const btCollisionObject* o) {
    if (o == self || w.isTriggerObject(o)) return false;
    if (!w.layersCollide(w.layerOf(self), w.layerOf(o))) return false;
    // objectOf(self) is dereferenced, so self must be tagged as a collider or body; for o a null
    // result is fine.
    if (isOnOrBelow(*objectOf(self), objectOf(o))) return false;
    return !w.ignored(self, o);
}

// A closest-hit sweep that passes over surfaces the capsule is not moving into. The two ends must
// differ, since their difference is normalised into the direction.
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
    MoverSweep(detail::WorldState& w, const btCollisionObject* s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(w), self(s), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return moverSees(world, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Returning early leaves m_closestHitFraction alone, so a surface farther along can still be
    // the hit. Moving along (1, 0, 0), a floor with normal (0, 1, 0) gives a dot of 0 and is
    // skipped, while a wall with normal (-1, 0, 0) gives -1 and is kept.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the motion leaves or runs along do not stop it.
        if (n.dot(direction) >= -1e-4f) return 1;
        // The base class overwrites its stored hit with each one passed on, so the child index is
        // overwritten in step and matches the object finally kept.
        child = detail::hitChildIndex(r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    detail::WorldState& world;
    const btCollisionObject* self;
    btVector3 direction;
    int child = -1;
};

struct MoverRay : btCollisionWorld::ClosestRayResultCallback {
    MoverRay(detail::WorldState& w, const btCollisionObject* s, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), world(w), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return moverSees(world, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    detail::WorldState& world;
    const btCollisionObject* self;
};

// Gathers contacts at the object's present transform and keeps the deepest one, with its normal
// turned to point toward the mover whichever side of the pair Bullet put it on.
struct MoverOverlap : btCollisionWorld::ContactResultCallback {
    MoverOverlap(detail::WorldState& w, const btCollisionObject* s) : world(w), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return moverSees(world, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Distances are negative where shapes overlap. As deepest starts at 0, contacts that
        // merely touch are dropped: from -0.01, -0.05 and 0.02 the one at -0.05 remains.
        if (cp.getDistance() >= deepest) return 0;
        deepest = cp.getDistance();
        // m_normalWorldOnB points from the second object toward the first.
        normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    detail::WorldState& world;
    const btCollisionObject* self;
    float deepest = 0;
    btVector3 normal{0, 0, 0};
};

// The solver's view of the Bullet world, for one mover.
class BulletMoverWorld : public MoverWorld {
public:
    // Keeps references only, so it must not outlive the world state, object and shape it is given.
    // move() builds a new one for each call.
    BulletMoverWorld(detail::WorldState& w, btCollisionObject& self, btConvexShape& shape, float dt)
        : world_(w), self_(self), shape_(shape), dt_(dt) {}

    // Both ends use the identity rotation, which keeps the capsule upright however the object is
    // turned. The positions are capsule centres, and the fraction runs from 0 at `from` to 1 at
    // `to`.
    std::optional<MoverHit> sweep(const Vec3& from, const Vec3& to) override {
        const btTransform a(btQuaternion::getIdentity(), detail::toBt(from));
        const btTransform b(btQuaternion::getIdentity(), detail::toBt(to));
        MoverSweep query(world_, &self_, a.getOrigin(), b.getOrigin());
        world_.dynamics.convexSweepTest(&shape_, a, b, query, 0);
        if (!query.hasHit()) return std::nullopt;
        MoverHit hit;
        hit.fraction = query.m_closestHitFraction;
        hit.point = detail::toGlm(query.m_hitPointWorld);
        hit.normal = math::normalizedOrZero(detail::toGlm(query.m_hitNormalWorld));
        hit.collider = world_.colliderOf(query.m_hitCollisionObject, query.child);
        return hit;
    }

    // Turns the hit fraction into a distance: a hit at 0.25 of a ray 2 long gives 0.5.
    std::optional<float> rayDown(const Vec3& from, float length) override {
        const btVector3 a = detail::toBt(from), b = detail::toBt(from - Vec3(0, length, 0));
        MoverRay query(world_, &self_, a, b);
        world_.dynamics.rayTest(a, b, query);
        if (!query.hasHit()) return std::nullopt;
        return query.m_closestHitFraction * length;
    }

    // contactTest() reads the object's own transform, so the object is really moved to `at` and
    // stays there. move() sets the final transform once the solver is done.
    std::optional<Vec3> penetration(const Vec3& at) override {
        self_.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(at)));
        MoverOverlap query(world_, &self_);
        world_.dynamics.contactTest(&self_, query);
        if (query.deepest >= -1e-4f) return std::nullopt;
        // The way out is the depth plus a small gap, so that the next test does not find the same
        // contact: a depth of 0.05 gives 0.051 along the normal. Only the deepest contact is
        // answered per call.
        return detail::toGlm(query.normal) * (-query.deepest + 1e-3f);
    }

    // Shoves a dynamic body so that it moves away at the mover's speed along the contact.
    void touched(const MoverHit& hit, const Vec3& motion) override {
        Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
        if (!body || body->isKinematic || pushed_.count(body)) return;
        Vec3 away = -hit.normal;
        // Only the horizontal part pushes. Standing on a body gives a normal that points straight
        // up, nothing is left of it here, and the body gets no shove.
        away.y = 0;
        if (glm::length(away) < 1e-4f) return;
        away = glm::normalize(away);
        // Example: 0.1 of motion along the contact in 0.02 s is a speed of 5. A body already
        // moving away at 2 lacks 3, so with mass 10 it gets an impulse of 30. One that is already
        // as fast is left alone, never slowed.
        const float speed = glm::dot(motion, away) / dt_;
        const float missing = speed - glm::dot(body->velocity, away);
        if (missing <= 0) return;
        pushed_.insert(body);
        body->addForceAtPosition(away * missing * body->mass, hit.point, ForceMode::Impulse);
    }

private:
    detail::WorldState& world_;
    btCollisionObject& self_;
    btConvexShape& shape_;
    float dt_;
    // Bodies already shoved during this move; a further contact with one of them adds no second
    // impulse.
    std::set<Rigidbody*> pushed_;
};

}  // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

std::unique_ptr<btCollisionShape> CharacterController::makeShape(const Vec3& scale) {
    const float r = std::max(1e-3f, radius * horizontalScale(scale));
    // Bullet's capsule takes the length between the cap centres, not the full height: height 2 and
    // radius 0.5 at scale 1 give a length of 1. A height below two radii is raised to 2 * r, which
    // leaves a sphere.
    const float h = std::max(height * std::abs(scale.y), 2 * r);
    return std::make_unique<btCapsuleShape>(r, h - 2 * r);
}

CollisionFlags CharacterController::move(const Vec3& displacement) {
    auto& s = *state_;
    // The early returns leave flags_, grounded_ and velocity_ as the last completed move set them.
    if (!isActiveAndEnabled() || !s.live || !s.physics) return None;
    detail::WorldState& w = detail::Access::state(*s.physics);
    w.flush();
    // Height, radius or centre may have changed since the shape was built.
    const Vec3 scale = detail::absScale(transform());
    // These two formulas must stay the same as in makeShape(). If they differed, the comparison
    // below would fail on each move and ask for a rebuild every time.
    const float r = std::max(1e-3f, radius * horizontalScale(scale));
    const float h = std::max(height * std::abs(scale.y), 2 * r);
    auto* capsule = static_cast<btCapsuleShape*>(s.shape.get());
    if (!capsule || std::abs(capsule->getRadius() - r) > 1e-5f ||
        std::abs(2 * capsule->getHalfHeight() + 2 * r - h) > 1e-5f || scale != s.builtScale) {
        w.colliderChanged(*this);
        w.flush();
        // The rebuild can replace the shape, so the pointer taken before it must not be used any
        // more.
        capsule = static_cast<btCapsuleShape*>(s.shape.get());
    }
    if (!s.object || !capsule) return None;

    // dt is a divisor for velocity_ and for the shove in touched(), hence the floor under the
    // frame time.
    const float dt = time().inFixed() ? time().fixedDeltaTime : std::max(time().deltaTime(), 1e-4f);
    MoverShape shape{r, h / 2, slopeLimit, stepOffset, skinWidth};
    BulletMoverWorld view(w, *s.object, *capsule, dt);
    MovementSolver solver(view, shape);
    const Vec3 offset = transform().transformVector(center);
    // The solver works with the capsule's centre, not the object's origin. The same offset is
    // added here and taken off again before the transform is written.
    const Vec3 start = transform().position() + offset;
    MoveResult result = solver.move(start, displacement, grounded_);

    transform().setPosition(result.position - offset);
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(result.position)));
    // Bullet finds candidates by their bounding boxes, so the box has to follow at once for later
    // queries to meet the mover in its new place.
    w.dynamics.updateSingleAabb(s.object.get());
    w.markSynced(*this);
    flags_ = result.flags;
    grounded_ = (flags_ & Below) != 0;
    // Measured from the distance really covered, not the one asked for: a move of 0.1 that a wall
    // cuts to 0.04 in 0.02 s gives a speed of 2.
    velocity_ = (result.position - start) / dt;
    return flags_;
}

bool CharacterController::simpleMove(const Vec3& speed) {
    if (!isActiveAndEnabled()) return false;
    // With gravity -9.81 and frames of 0.02 s, a grounded mover gets a fall speed of -0.1962 and
    // so moves down about 0.004. In the air the next frame makes it -0.3924.
    const float dt = time().deltaTime();
    const float g = state_->physics ? state_->physics->gravity().y : -9.81f;
    // On ground, one step of gravity keeps the mover pressed to it; in the air it accumulates.
    fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
    move(Vec3(speed.x, fallSpeed_, speed.z) * dt);
    // move() has just refreshed grounded_, so landing clears the speed gathered in the fall.
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

// A mover adds nothing to the triangle lists.
void CharacterController::appendTriangles(std::vector<float>&, std::vector<int>&) const {}

}  // namespace platform::physics
