// The Bullet side of the physics world: placing colliders and bodies, keeping them in step with
// their objects, stepping, and turning contacts into trigger and collision callbacks.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_bridge.hpp"

namespace platform::physics::detail {

namespace {
constexpr float kContactSlop = 0.01f;  // closer than this counts as touching for collision callbacks
constexpr float kFriction = 0.6f;
constexpr float kTeleportDistance = 1;  // per fixed step: 50 units per second

// A character mover on the object or above it: colliders it carries are kept out of the static
// chunks, so the mover can tell them from the level.
bool carriedByMover(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<CharacterController>()) return true;
    return false;
}

// The live body on the object or the nearest parent.
Rigidbody* liveBodyAbove(const GameObject& obj) {
    // A body that is switched off does not end the search: the walk goes on to the next parent, so
    // a collider can belong to a live body further up.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->alive() && b->physicsState().live) return b;
    return nullptr;
}

template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Calls `fn` on every component of `obj`, disabled ones too, guarding each call. `targets` is
// room to hold handles to them while the callbacks run (one may destroy another).
template <class F>
void deliver(World& world, GameObject& obj, std::vector<Handle<Component>>& targets, const char* what, F&& fn) {
    // The list is fixed before the first call. A component destroyed by an earlier callback then
    // reads as null and is skipped, and one added meanwhile is not called for this event.
    targets.clear();
    for (const auto& c : obj.components()) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.get()) world.guarded(*c, what, [&] { fn(*c); });
    targets.clear();
}

// The list must be in pair order. dispatchContacts fills its lists from touches sorted by id, and
// forgetPairs erases without reordering, so both remembered lists stay searchable.
bool contains(const std::vector<PairKey>& sorted, const PairKey& key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}
}  // namespace

IdPair idPairOf(const Collider& x, const Collider& y) {
    // The smaller id goes first, so colliders 7 and 3 give {3, 7} whichever way round they are
    // passed.
    return std::minmax(x.id(), y.id());
}

PairKey pairOf(const Collider* x, const Collider* y) {
    // Ordered by id and not by address, so which collider is `a`, and with it who is called back
    // first, follows creation order.
    return x->id() < y->id() ? PairKey{x, y} : PairKey{y, x};
}

IdPair PairKey::ids() const {
    return {a->id(), b->id()};
}

Vec3 absScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// The pose carries no scale: the centre offset is scaled by transformPoint, and the shape itself
// is built for the scale. `upright` drops the rotation, which keeps a character mover vertical
// however its object is turned.
btTransform colliderPose(const Collider& c, const Vec3& center, bool upright) {
    const Transform& t = c.transform();
    btQuaternion rotation = upright ? btQuaternion::getIdentity() : toBt(t.rotation());
    return btTransform(rotation, toBt(t.transformPoint(center)));
}

// Bullet asks this when two bounds start to overlap and caches the pair only on a yes. A later
// change of layers or ignored pairs therefore takes hold on existing overlaps only once
// refreshPairs has renewed the proxy.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!world.layersCollide(world.layerOf(a), world.layerOf(b)) || world.ignored(a, b)) return false;
    Rigidbody* ba = world.bodyOf(a);
    Rigidbody* bb = world.bodyOf(b);
    if (ba && ba == bb) return false;  // parts of one body
    const bool triggerA = world.isTriggerObject(a), triggerB = world.isTriggerObject(b);
    auto moving = [&](const btCollisionObject* o, Rigidbody* body) {
        if (body) return true;
        // Child index -1 makes colliderOf return null for a chunk, so static chunks count as not
        // moving.
        auto* c = world.colliderOf(o, -1);
        return c && c->physicsState().mover;
    };
    // A trigger needs a body or a mover on at least one side. Two bodiless volumes, or a volume
    // and a static wall, form no pair and cause no callbacks.
    if (triggerA || triggerB) return moving(a, ba) || moving(b, bb);
    auto dynamic = [](const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); };
    // Two solid objects need a dynamic one between them. A kinematic body or a mover against a
    // wall gets no Bullet contacts, and so no collision callback from here.
    return dynamic(a) || dynamic(b);
}

WorldState::WorldState(World& w, PhysicsWorld& o) : world(w), owner(o) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounds of active objects only, so code that moves a sleeping
    // static object has to call updateSingleAabb itself.
    dynamics.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
}

WorldState::~WorldState() {
    // Each loop walks a copy, because the remove calls erase from the list. Joints go first since
    // their constraints point at bodies, and colliders go before bodies since removing one may
    // take down the body whose compound uses its shape.
    for (CharacterJoint* j : std::vector<CharacterJoint*>(joints)) removeJoint(*j);
    for (Collider* c : std::vector<Collider*>(colliders)) removeCollider(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies)) removeBody(*b);
    for (auto& [key, chunk] : chunks)
        if (chunk->object.getBroadphaseHandle()) dynamics.removeCollisionObject(&chunk->object);
}

// ---- who is who ---------------------------------------------------------------------------------

Collider* WorldState::colliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kColliderObject) return &static_cast<ColliderState*>(o->getUserPointer())->self;
    if (o->getUserIndex() == kChunkObject) {
        auto* chunk = static_cast<StaticChunk*>(o->getUserPointer());
        if (childIndex < 0 || childIndex >= static_cast<int>(chunk->children.size())) return nullptr;
        return chunk->children[static_cast<size_t>(childIndex)];
    }
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    if (b->colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->colliders.size())) return b->colliders.front();
    return b->colliders[static_cast<size_t>(childIndex)];
}

Rigidbody* WorldState::bodyOf(const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(o->getUserPointer())->attached;
    if (o->getUserIndex() == kBodyObject) return &static_cast<BodyState*>(o->getUserPointer())->self;
    return nullptr;
}

int WorldState::layerOf(const btCollisionObject* o) const {
    int layer = 0;
    if (o->getUserIndex() == kColliderObject)
        layer = static_cast<ColliderState*>(o->getUserPointer())->self.gameObject().layer();
    else if (o->getUserIndex() == kBodyObject)
        layer = static_cast<BodyState*>(o->getUserPointer())->self.gameObject().layer();
    else if (o->getUserIndex() == kChunkObject)
        layer = static_cast<StaticChunk*>(o->getUserPointer())->layer;
    // The layer becomes a row of the 32-row collision matrix, so it is forced into range: 40 is
    // treated as 31 and -1 as 0.
    return std::clamp(layer, 0, kLayerCount - 1);
}

bool WorldState::ignored(const btCollisionObject* a, const btCollisionObject* b) const {
    if (ignoredPairs.empty()) return false;
    // Asked for every new broadphase pair: walks the objects' colliders without gathering them.
    auto anyCollider = [](const btCollisionObject* o, auto&& test) {
        if (o->getUserIndex() == kColliderObject) return test(static_cast<ColliderState*>(o->getUserPointer())->self);
        if (o->getUserIndex() == kBodyObject)
            for (const Collider* c : static_cast<BodyState*>(o->getUserPointer())->colliders)
                if (test(*c)) return true;
        return false;
    };
    // One ignored pair is enough to part the two objects. With {3, 7} ignored, a body holding
    // colliders 3 and 4 no longer collides with 7 at all. Chunks have no branch in the walk and so
    // never match.
    return anyCollider(a, [&](const Collider& x) {
        return anyCollider(b, [&](const Collider& y) { return ignoredPairs.count(idPairOf(x, y)) > 0; });
    });
}

void WorldState::refreshPairs(btCollisionObject* o) {
    // An object outside the world has no proxy to renew; it is filtered afresh when it is added.
    if (o->getBroadphaseHandle()) dynamics.refreshBroadphaseProxy(o);
}

// Chunks hold no collider with an ignored pair (an object pair is all or nothing).
bool WorldState::hasIgnoredPair(const Collider& c) const {
    return std::any_of(ignoredPairs.begin(), ignoredPairs.end(),
                       [id = c.id()](const IdPair& p) { return p.first == id || p.second == id; });
}

void WorldState::dropIgnores(const Collider& c) {
    std::erase_if(ignoredPairs, [id = c.id()](const IdPair& p) { return p.first == id || p.second == id; });
}

void WorldState::forgetPairs(const Collider& c) {
    auto involves = [&c](const PairKey& k) { return k.a == &c || k.b == &c; };
    // The lists hold raw collider pointers, so the pairs must go while the collider still exists.
    // Erasing them also means no exit callback follows for these pairs.
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

// ---- registration -------------------------------------------------------------------------------

void WorldState::addCollider(Collider& c) {
    auto& s = *c.state_;
    if (s.live) return;
    s.live = true;
    s.mover = dynamic_cast<CharacterController*>(&c);
    colliders.push_back(&c);
    s.pending = true;
    pendingColliders.push_back(&c);
    // The collider was marked pending above, so this walk over its own object does not queue it
    // twice.
    if (s.mover) markSubtree(c.gameObject());  // what it carries leaves the static chunks
}

void WorldState::removeCollider(Collider& c) {
    auto& s = *c.state_;
    if (!s.live) return;
    // Must come before the shape is released: waking neighbours reads the shape, and a chunk or
    // body compound may still point at it.
    unplace(c);
    s.live = false;
    s.pending = false;
    s.shape.reset();
    eraseValue(colliders, &c);
    eraseValue(pendingColliders, &c);
    forgetPairs(c);
}

void WorldState::colliderChanged(Collider& c) {
    auto& s = *c.state_;
    if (!s.live) return;
    unplace(c);
    // Without a shape, place builds a new one from the collider's present settings. A collider
    // that is merely queued again keeps the shape it has.
    s.shape.reset();
    if (!s.pending) {
        s.pending = true;
        pendingColliders.push_back(&c);
    }
}

void WorldState::addBody(Rigidbody& b) {
    auto& s = *b.state_;
    if (s.live) return;
    s.live = true;
    bodies.push_back(&b);
    s.pending = true;
    pendingBodies.push_back(&b);
    // Colliders on and below the object were placed without this body; placing them again lets
    // them find it and attach.
    markSubtree(b.gameObject());
}

void WorldState::removeBody(Rigidbody& b) {
    auto& s = *b.state_;
    if (!s.live) return;
    // Takes the Bullet body and its joints down while the component is still listed. The colliders
    // queued at the end then look for another live body above, or become static when there is
    // none.
    unbuildBody(b);
    s.live = false;
    s.pending = false;
    eraseValue(bodies, &b);
    eraseValue(pendingBodies, &b);
    markSubtree(b.gameObject());
}

// Colliders below a body that appeared or went away must be placed again.
void WorldState::markSubtree(GameObject& root) {
    for (const auto& comp : root.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->state_->live && !c->state_->pending) {
            c->state_->pending = true;
            pendingColliders.push_back(c);
        }
    // The walk passes through nested bodies too. Their colliders are placed again but find the
    // same nearer body, so nothing changes hands.
    for (Transform* child : root.transform().children()) markSubtree(child->gameObject());
}

void WorldState::flush() {
    // Colliders go first because placing one can queue the body it belongs to, and the body then
    // gathers the shapes. Each batch is moved out of its list, so entries added during the work
    // land in a fresh list and are met on the next round.
    while (!pendingColliders.empty() || !pendingBodies.empty()) {
        auto placing = std::move(pendingColliders);
        pendingColliders.clear();
        for (Collider* c : placing)
            if (c->state_->live && c->state_->pending) place(*c);
        auto building = std::move(pendingBodies);
        pendingBodies.clear();
        for (Rigidbody* b : building)
            if (b->state_->live && b->state_->pending) buildBody(*b);
    }
    // Joints come last since they need finished Bullet bodies on their ends. One that cannot be
    // built stays pending and is tried at the next flush.
    buildJoints();
}

// ---- joints -------------------------------------------------------------------------------------

void WorldState::addJoint(CharacterJoint& j) {
    auto& s = *j.state_;
    if (s.live) return;
    s.live = true;
    s.pending = true;
    joints.push_back(&j);
}

void WorldState::removeJoint(CharacterJoint& j) {
    auto& s = *j.state_;
    if (!s.live) return;
    unbuildJoint(j);
    s.live = false;
    s.pending = false;
    eraseValue(joints, &j);
}

void WorldState::unbuildJoint(CharacterJoint& j) {
    auto& s = *j.state_;
    if (!s.constraint) return;
    dynamics.removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.own = s.other = nullptr;
    // A joint that is still live asks to be built again. removeJoint calls this while the joint is
    // live and clears the flag right afterwards.
    s.pending = s.live;
}

void WorldState::buildJoints() {
    for (CharacterJoint* j : joints)
        if (j->state_->pending) buildJoint(*j);
}

namespace {
// The joint's frame in its object's space: x along the twist axis, y along the swing axis made
// square to it, z the third axis.
btMatrix3x3 jointBasis(const Vec3& axis, const Vec3& swingAxis) {
    Vec3 x = math::normalizedOrZero(axis);
    if (x == Vec3(0)) x = Vec3(1, 0, 0);
    // Takes away the part of the swing axis that lies along x. With x = (1, 0, 0) and a swing axis
    // of (1, 1, 0), what is left is (0, 1, 0).
    Vec3 y = swingAxis - x * glm::dot(x, swingAxis);
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? glm::cross(Vec3(0, 0, 1), x) : glm::cross(x, Vec3(1, 0, 0));
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its values row by row, so the three axes end up as columns and the matrix
    // turns joint space into object space.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

float radians(float degrees) {
    return degrees * math::kDegToRad;
}
}  // namespace

void WorldState::buildJoint(CharacterJoint& j) {
    auto& s = *j.state_;
    Rigidbody* own = j.gameObject().getComponent<Rigidbody>();
    if (!own) {
        // The joint stays pending and comes back here at every flush, hence a message that is
        // logged once per object path.
        world.log().errorOnce("joint-body:" + j.gameObject().path(),
                              "CharacterJoint on '" + j.gameObject().path() + "' needs a Rigidbody on its object");
        return;
    }
    Rigidbody* other = j.connectedBody.get();
    const auto built = [](Rigidbody* b) { return b->state_->live && b->state_->body; };
    if (!built(own) || (other && !built(other)) || other == own) return;  // waits for its bodies
    btRigidBody& a = *own->state_->body;
    // Bullet bodies have no scale, so the anchor is scaled by hand to lie at the same spot on the
    // visible object.
    const btTransform frameA(jointBasis(j.axis, j.swingAxis), toBt(j.anchor * absScale(j.transform())));
    // The twist range need not be centred on the rest pose: the frame on the other side is turned
    // to its middle, so the constraint's symmetric span covers lowTwistLimit..highTwistLimit.
    const float low = std::min(j.lowTwistLimit, j.highTwistLimit), high = std::max(j.lowTwistLimit, j.highTwistLimit);
    // Limits of -20 and 70 give a middle of 25 and, below, a half-span of 45: 25 - 45 = -20 and 25
    // + 45 = 70.
    const btTransform middle(btQuaternion(btVector3(1, 0, 0), radians((low + high) / 2)));
    // Built from the pose the body has right now, so the relative pose of the two bodies at
    // building time becomes the joint's rest pose.
    const btTransform worldFrame = a.getWorldTransform() * frameA * middle;
    if (other) {
        btRigidBody& b = *other->state_->body;
        s.constraint =
            std::make_unique<btConeTwistConstraint>(a, b, frameA, b.getWorldTransform().inverse() * worldFrame);
    } else {
        s.constraint = std::make_unique<btConeTwistConstraint>(a, frameA);
        // With no connected body the other side is Bullet's fixed body at the world origin, so its
        // frame is simply the world frame. The constructor alone would not know about the turned
        // middle.
        s.constraint->setFrames(frameA, worldFrame);
    }
    // Bullet takes the span about z first and the one about y second. The swing axis is y, so
    // swing1Limit is passed second. Negative swing limits count as zero.
    s.constraint->setLimit(radians(std::max(0.0f, j.swing2Limit)), radians(std::max(0.0f, j.swing1Limit)),
                           radians((high - low) / 2));
    // The second argument switches collisions between the linked bodies off, so it is the opposite
    // of enableCollision.
    dynamics.addConstraint(s.constraint.get(), !j.enableCollision);
    a.activate();
    s.own = own;
    s.other = other;
    s.pending = false;
}

void WorldState::place(Collider& c) {
    auto& s = *c.state_;
    // A queued collider may already stand in the world in another form, such as in a chunk while a
    // body has appeared above it. Clearing that first lets the same code serve first placement and
    // moving over.
    unplace(c);
    s.pending = false;
    s.attached = s.mover ? nullptr : liveBodyAbove(c.gameObject());
    const Transform& t = c.transform();
    s.builtScale = absScale(t);
    if (!s.shape) {
        s.shape = c.makeShape(s.builtScale);
        s.shape->setUserPointer(&c);
    }
    // Only solid colliders on the body's own object join its compound. Triggers, and colliders on
    // child objects, continue below and become kinematic objects that follow their own transforms
    // while still reporting this body as theirs.
    if (s.attached && !c.isTrigger && &s.attached->gameObject() == &c.gameObject()) {
        // Part of the body's compound: the body picks it up when it is (re)built.
        auto& bs = *s.attached->state_;
        if (!bs.pending) {
            bs.pending = true;
            pendingBodies.push_back(s.attached);
        }
        return;
    }
    // Members of a compound move with their body; everything from here on needs its own watch on
    // the transform.
    track(c);
    // Chunks take only convex solids that are expected to stay put. A collider that has moved
    // once, has an ignored pair or is carried by a mover gets its own object, because a chunk is
    // filtered and moved as a whole.
    if (!s.attached && !s.mover && !c.isTrigger && !s.moved && s.shape->isConvex() && !hasIgnoredPair(c) &&
        !carriedByMover(c.gameObject())) {
        addToChunk(c);
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setWorldTransform(colliderPose(c, c.shapeCenter(), s.mover != nullptr));
    o.setUserPointer(&s);
    o.setUserIndex(kColliderObject);
    o.setFriction(kFriction);
    int flags = o.getCollisionFlags();
    // Contacts are still found but push nothing, which is what the trigger callbacks need. A mover
    // stays solid even when it is marked as a trigger.
    if (c.isTrigger && !s.mover) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.mover || s.attached) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Objects that follow a body or are movers must not fall asleep, or Bullet would stop
        // refreshing their bounds.
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static geometry sleeps: Bullet then skips it when it refreshes bounds each step.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.setActivationState(ISLAND_SLEEPING);
    }
    o.setCollisionFlags(flags);
    dynamics.addCollisionObject(&o);
}

// Bodies asleep next to geometry that moves or goes away would hang in the air.
void WorldState::wakeBodiesAround(const btCollisionShape& shape, const btTransform& pose) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!o->isStaticOrKinematicObject()) o->activate();
            return true;
        }
    } waker;
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    // A body resting on the shape may only touch its bounds, or hover a hair above them, so the
    // box is widened a little to catch it.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void WorldState::unplace(Collider& c) {
    auto& s = *c.state_;
    untrack(c);
    if (s.chunk) {
        // Must read the child's pose before the removal, which resets the index. The neighbours
        // are woken because their support is about to go.
        wakeBodiesAround(*s.shape, s.chunk->compound.getChildTransform(s.childIndex));
        removeFromChunk(c);
    }
    if (s.object) {
        // Triggers hold nothing up, so taking one away wakes nobody.
        if (!c.isTrigger) wakeBodiesAround(*s.shape, s.object->getWorldTransform());
        dynamics.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    // Copied to a local because unbuildBody clears compoundOf on all of the body's colliders, this
    // one included.
    if (Rigidbody* b = s.compoundOf) {
        // The compound points at this collider's shape: take the body down now, rebuild it later.
        unbuildBody(*b);
        if (b->state_->live && !b->state_->pending) {
            b->state_->pending = true;
            pendingBodies.push_back(b);
        }
    }
}

void WorldState::track(Collider& c) {
    auto& s = *c.state_;
    if (s.tracked >= 0) return;
    s.tracked = static_cast<int>(tracked.size());
    // Records the present version, so a collider that has just been placed does not look moved at
    // the next sync.
    tracked.push_back({&c.transform(), c.transform().version(), &c});
}

void WorldState::untrack(Collider& c) {
    auto& s = *c.state_;
    if (s.tracked < 0) return;
    const auto slot = static_cast<size_t>(s.tracked);
    // The last entry fills the gap, so removal costs the same at any size: taking A out of [A, B,
    // C] leaves [C, B] with C's slot set to 0. When the collider is itself last, the next line
    // writes its own slot again, so the reset to -1 has to come at the end.
    tracked[slot] = tracked.back();
    tracked[slot].collider->state_->tracked = static_cast<int>(slot);
    tracked.pop_back();
    s.tracked = -1;
}

void WorldState::markSynced(Collider& c) {
    if (int slot = c.state_->tracked; slot >= 0) tracked[static_cast<size_t>(slot)].version = c.transform().version();
}

void WorldState::addToChunk(Collider& c) {
    constexpr float kChunkSize = 16;
    auto& s = *c.state_;
    const btTransform pose = colliderPose(c, c.shapeCenter(), false);
    const int layer = std::clamp(c.gameObject().layer(), 0, kLayerCount - 1);
    // Cells are 16 units wide and found with floor, so x = -3 falls in cell -1 and x = 3 in cell
    // 0; plain truncation would put both in cell 0. The layer is part of the key because Bullet
    // filters a chunk as one object.
    auto key = std::make_tuple(static_cast<int>(std::floor(pose.getOrigin().x() / kChunkSize)),
                               static_cast<int>(std::floor(pose.getOrigin().y() / kChunkSize)),
                               static_cast<int>(std::floor(pose.getOrigin().z() / kChunkSize)), layer);
    auto& slot = chunks[key];
    if (!slot) {
        slot = std::make_unique<StaticChunk>();
        slot->layer = layer;
        btCollisionObject& o = slot->object;
        o.setCollisionShape(&slot->compound);
        o.setUserPointer(slot.get());
        o.setUserIndex(kChunkObject);
        o.setFriction(kFriction);
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o.setActivationState(ISLAND_SLEEPING);
    }
    StaticChunk& chunk = *slot;
    chunk.compound.addChildShape(pose, s.shape.get());
    s.chunk = &chunk;
    // The index is read before the push, so it equals the child index that the compound has just
    // handed out.
    s.childIndex = static_cast<int>(chunk.children.size());
    chunk.children.push_back(&c);
    // A new chunk enters the world only once it has a shape and so proper bounds. A chunk already
    // there is asleep, so its grown bounds must be passed on by hand.
    if (!chunk.object.getBroadphaseHandle())
        dynamics.addCollisionObject(&chunk.object);
    else
        dynamics.updateSingleAabb(&chunk.object);
}

void WorldState::removeFromChunk(Collider& c) {
    auto& s = *c.state_;
    StaticChunk& chunk = *s.chunk;
    const auto i = static_cast<size_t>(s.childIndex);
    chunk.compound.removeChildShapeByIndex(s.childIndex);  // moves the last child into the gap
    // Repeats the compound's own swap so that both lists stay in step: removing child 0 of [A, B,
    // C] leaves [C, B]. A wrong index here would make contacts and queries name the wrong
    // collider.
    chunk.children[i] = chunk.children.back();
    chunk.children[i]->state_->childIndex = static_cast<int>(i);
    chunk.children.pop_back();
    s.chunk = nullptr;
    s.childIndex = -1;
}

void WorldState::unbuildBody(Rigidbody& b) {
    auto& s = *b.state_;
    if (!s.body) return;
    // A constraint points at the Bullet body: take it down now, build it again with the body.
    for (CharacterJoint* j : joints)
        if (j->state_->own == &b || j->state_->other == &b) unbuildJoint(*j);
    // Saved before the Bullet body goes, so that a rebuild can carry on at the same speed.
    s.velocity = toGlm(s.body->getLinearVelocity());
    s.angularVelocity = toGlm(s.body->getAngularVelocity());
    // The world lets go of the body first, then the body is freed, then the compound it points at.
    // The child shapes belong to the colliders and survive; only their link back is cleared.
    dynamics.removeRigidBody(s.body.get());
    s.body.reset();
    s.compound.reset();
    for (Collider* c : s.colliders) c->state_->compoundOf = nullptr;
    s.colliders.clear();
}

void WorldState::buildBody(Rigidbody& b) {
    auto& s = *b.state_;
    const bool rebuilt = s.body != nullptr;
    unbuildBody(b);
    // A body being replaced keeps the speed unbuildBody has just read. Otherwise the component's
    // fields supply it, as for a new body or one that unplace took down earlier.
    if (!rebuilt) s.velocity = b.velocity, s.angularVelocity = b.angularVelocity;
    s.pending = false;
    const Transform& t = b.transform();
    const Vec3 scale = absScale(t);
    s.compound = std::make_unique<btCompoundShape>();
    for (const auto& comp : b.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->state_->live || c->isTrigger || c->state_->mover) continue;
        auto& cs = *c->state_;
        if (cs.object) {
            dynamics.removeCollisionObject(cs.object.get());
            cs.object.reset();
        }
        if (!cs.shape || cs.builtScale != scale) {
            cs.shape = c->makeShape(scale);
            cs.shape->setUserPointer(c);
            cs.builtScale = scale;
        }
        cs.pending = false;
        cs.attached = &b;
        cs.compoundOf = &b;
        // Bullet transforms have no scale, so the offset is scaled here: centre (0, 1, 0) at scale
        // 2 sits at (0, 2, 0). No rotation is needed because the collider shares the body's
        // object.
        s.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(c->shapeCenter() * scale)),
                                  cs.shape.get());
        s.colliders.push_back(c);
    }
    s.kinematic = b.isKinematic;
    // Bullet takes a mass of zero for an immovable body, so a dynamic one is kept just above it.
    s.mass = std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    const float mass = s.kinematic ? 0.0f : s.mass;
    if (!s.kinematic && s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(mass, inertia);
    // Without shapes the inertia is zero, which Bullet reads as unable to turn. A tenth of the
    // mass stands in, so mass 2 gets 0.2 about each axis.
    if (!s.kinematic && inertia.isZero()) inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.compound.get(), inertia);
    info.m_friction = kFriction;
    s.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *s.body;
    body.setWorldTransform(btTransform(toBt(t.rotation()), toBt(t.position())));
    // Bullet derives a kinematic body's speed from the gap between these two poses, so they start
    // out equal.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setUserPointer(&s);
    body.setUserIndex(kBodyObject);
    if (s.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    // Small fast bodies (stones, shells) are swept so they do not pass through thin walls.
    if (s.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        s.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        // If the thinnest side of the bounds is 0.2, sweeping starts once the body travels more
        // than 0.1 in a step, using a sphere of radius 0.08. The lower limit keeps both values
        // above zero for flat shapes.
        float smallest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
        body.setCcdMotionThreshold(0.5f * smallest);
        body.setCcdSweptSphereRadius(0.4f * smallest);
    }
    dynamics.addRigidBody(&body);
    s.gravity = !b.useGravity;  // forces applyBodyFields to set it
    // As with gravity above, values that differ from the usual ones make applyBodyFields set the
    // damping on the new Bullet body.
    s.drag = s.angularDrag = -1;
    s.freezeRotation = !b.freezeRotation;
    // The kinematic flag and the mass already match at this point, so the call does not come back
    // into buildBody.
    applyBodyFields(b);
    if (!s.kinematic) {
        body.setLinearVelocity(toBt(s.velocity));
        body.setAngularVelocity(toBt(s.angularVelocity));
    }
    // With both copies equal, the next step treats as new only what game code writes after this.
    b.velocity = s.velocity;
    b.angularVelocity = s.angularVelocity;
    // Marks the pose as already taken over, so syncBody does not mistake it for a teleport.
    s.syncedVersion = t.version();
}

// Takes the fields game code may have written since the last step.
void WorldState::applyBodyFields(Rigidbody& b) {
    // The state remembers what Bullet was last given. A field that differs from it has been
    // written by game code, and only then is Bullet touched and the body perhaps woken.
    auto& s = *b.state_;
    btRigidBody& body = *s.body;
    if (b.isKinematic != s.kinematic) {
        buildBody(b);  // Bullet needs the body re-added to change between dynamic and kinematic
        return;
    }
    if (!s.kinematic && std::max(b.mass, 1e-4f) != s.mass) {
        s.mass = std::max(b.mass, 1e-4f);
        btVector3 inertia(s.mass * 0.1f, s.mass * 0.1f, s.mass * 0.1f);
        if (s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(s.mass, inertia);
        body.setMassProps(s.mass, inertia);
        // The inertia in world axes is derived from the local one just set, so it has to be worked
        // out again before torques use it.
        body.updateInertiaTensor();
        if (s.gravity) body.setGravity(dynamics.getGravity());
    }
    // A drag of 1 leaves about 0.37 of the speed after a second, so the damping passed is about
    // 0.63. Negative drag counts as none.
    if (b.drag != s.drag || b.angularDrag != s.angularDrag) {
        s.drag = b.drag;
        s.angularDrag = b.angularDrag;
        // A per-second drag d keeps exp(-d) of the speed each second; Bullet keeps (1 - damping).
        body.setDamping(1 - std::exp(-std::max(0.0f, b.drag)), 1 - std::exp(-std::max(0.0f, b.angularDrag)));
    }
    if (b.useGravity != s.gravity) {
        s.gravity = b.useGravity;
        int flags = body.getFlags();
        // The flag keeps the world from giving the body its gravity again, and the next line
        // replaces the value it already has. Waking it lets a resting body start to fall or float.
        body.setFlags(s.gravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(s.gravity ? dynamics.getGravity() : btVector3(0, 0, 0));
        body.activate();
    }
    if (b.freezeRotation != s.freezeRotation) {
        s.freezeRotation = b.freezeRotation;
        // A zero factor stops torques and contacts from adding spin but leaves the present spin
        // alone, so that is cleared separately.
        body.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
        if (s.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (!s.kinematic) {
        // After each step both copies hold the same value, so any difference is a write by game
        // code. Writing the value already there changes nothing and does not wake the body.
        if (b.velocity != s.velocity) {
            body.setLinearVelocity(toBt(b.velocity));
            body.activate();
        }
        if (b.angularVelocity != s.angularVelocity) {
            body.setAngularVelocity(toBt(b.angularVelocity));
            body.activate();
        }
    }
}

// ---- each step ----------------------------------------------------------------------------------

void WorldState::syncCollider(Collider& c) {
    auto& s = *c.state_;
    const Transform& t = c.transform();
    // Done before the early return below, so one move is not handled again at the next sync.
    markSynced(c);
    if (s.chunk || absScale(t) != s.builtScale) {
        // Geometry that moves leaves its chunk for good: it gets an object of its own.
        s.moved = true;
        colliderChanged(c);
        return;
    }
    const bool solidStatic = s.object->isStaticObject() && !c.isTrigger;
    // Woken at the old place, where bodies may have lost their support, and again at the new one,
    // where the geometry may have arrived against them.
    if (solidStatic) wakeBodiesAround(*s.shape, s.object->getWorldTransform());
    s.object->setWorldTransform(colliderPose(c, c.shapeCenter(), s.mover != nullptr));
    dynamics.updateSingleAabb(s.object.get());
    if (solidStatic) wakeBodiesAround(*s.shape, s.object->getWorldTransform());
}

void WorldState::syncBody(Rigidbody& b) {
    auto& s = *b.state_;
    if (!s.body) return;
    applyBodyFields(b);
    // Fetched only now, because applyBodyFields may have replaced the Bullet body with a new one.
    btRigidBody& body = *s.body;
    const Transform& t = b.transform();
    // The version was recorded after the last write by physics, so a different one means the
    // object was moved from outside.
    if (t.version() != s.syncedVersion) {
        s.syncedVersion = t.version();
        if (!s.colliders.empty() && absScale(t) != s.colliders.front()->state_->builtScale) {
            markSubtree(b.gameObject());  // rebuilt at the new scale
            return;
        }
        btTransform pose(toBt(t.rotation()), toBt(t.position()));
        // A kinematic body carried along by animation or an agent pushes with the speed it moves
        // at; one put somewhere else (further than anything moves in a step) does not fling
        // what it lands next to.
        const bool jumped = pose.getOrigin().distance(body.getWorldTransform().getOrigin()) > kTeleportDistance;
        body.setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, and Bullet turns the gap into speed:
        // 0.3 units in a step of 0.02 s pushes at 15 units per second. Dynamic bodies and jumps
        // over 1 unit get both poses set, which leaves no such speed.
        if (!s.kinematic || jumped) body.setInterpolationWorldTransform(pose);
        body.activate();
    }
    // Applied after the object's own move, so a requested pose wins over it. If only one of the
    // two targets is set, the other part of the pose stays as it is.
    if (s.targetPosition || s.targetRotation) {
        btTransform pose = body.getWorldTransform();
        if (s.targetPosition) pose.setOrigin(toBt(*s.targetPosition));
        if (s.targetRotation) pose.setRotation(toBt(*s.targetRotation));
        body.setWorldTransform(pose);
        if (!s.kinematic) body.setInterpolationWorldTransform(pose);
        body.activate();
    }
    if (!s.kinematic) {
        // Skipped when all the sums are zero, since activating the body every step would keep it
        // from ever sleeping.
        if (s.force != Vec3(0) || s.torque != Vec3(0) || s.impulse != Vec3(0) || s.angularImpulse != Vec3(0)) {
            body.applyCentralForce(toBt(s.force));
            body.applyTorque(toBt(s.torque));
            body.applyCentralImpulse(toBt(s.impulse));
            body.applyTorqueImpulse(toBt(s.angularImpulse));
            body.activate();
        }
    }
    // Cleared for kinematic bodies too: forces given to one are dropped, not saved for when it
    // turns dynamic.
    s.force = s.torque = s.impulse = s.angularImpulse = Vec3(0);
}

void WorldState::writeBack(Rigidbody& b) {
    auto& s = *b.state_;
    if (!s.body) return;
    // Read before the targets are cleared. They are kept until now so that this method can tell
    // that the body was sent somewhere.
    const bool moved = s.targetPosition || s.targetRotation;
    s.targetPosition.reset();
    s.targetRotation.reset();
    if (s.kinematic) {
        // A kinematic body follows its object, so the object is written only when a requested pose
        // has led the way.
        if (moved) {
            const btTransform& pose = s.body->getWorldTransform();
            b.transform().setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
            s.syncedVersion = b.transform().version();
        }
        return;
    }
    if (!s.body->isActive() && !moved) {
        // Asleep it lies still: it reads as at rest, not at the speed of its last waking step.
        s.velocity = b.velocity = s.angularVelocity = b.angularVelocity = Vec3(0);
        return;
    }
    const btTransform& pose = s.body->getWorldTransform();
    b.transform().setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
    // Keeps the write just made from looking like a teleport at the next sync.
    s.syncedVersion = b.transform().version();
    s.velocity = b.velocity = toGlm(s.body->getLinearVelocity());
    s.angularVelocity = b.angularVelocity = toGlm(s.body->getAngularVelocity());
}

void WorldState::sync() {
    // Syncing can change both lists, so each is walked from a copy.
    std::vector<Collider*>& moved = movedBuffer;
    moved.clear();
    for (const TrackedCollider& t : tracked)
        if (t.transform->version() != t.version) moved.push_back(t.collider);
    for (Collider* c : moved) syncCollider(*c);
    bodiesBuffer.assign(bodies.begin(), bodies.end());
    for (Rigidbody* b : bodiesBuffer) syncBody(*b);
    moved.clear();
    bodiesBuffer.clear();
}

void WorldState::step(float dt) {
    // The first flush builds what was queued since the last step, so that sync meets finished
    // bodies. The second builds what sync itself queued, such as colliders that left a chunk or
    // changed scale.
    flush();
    sync();
    flush();
    // Solving contacts changes the speeds, so the values from before are kept for reporting how
    // fast two things met.
    for (Rigidbody* b : bodies)
        if (b->state_->body) b->state_->velocityBeforeStep = toGlm(b->state_->body->getLinearVelocity());
    // Zero substeps makes Bullet advance once by exactly dt, without saving up time or
    // interpolating poses.
    dynamics.stepSimulation(dt, 0, dt);
    for (Rigidbody* b : bodies) writeBack(*b);
    // Runs after the objects have been written, so callbacks see where things ended up.
    dispatchContacts();
}

// ---- callbacks ----------------------------------------------------------------------------------

// Every touching pair's contacts, in the order of the pairs' ids (and as found within a pair).
void WorldState::gatherTouches() {
    touchesBuffer.clear();
    std::uint32_t found = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = isTriggerObject(o0) || isTriggerObject(o1);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Resting solids can keep a tiny gap, so one of 0.008 still counts as touching, while
            // a trigger needs real contact or overlap.
            if (p.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
            Collider* c0 = colliderOf(o0, p.m_index0);
            Collider* c1 = colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Worked out for each point, because one manifold of a chunk or a compound body can
            // touch several colliders.
            const PairKey key = pairOf(c0, c1);
            if (trigger) {
                touchesBuffer.push_back({key, found++, true, {}});
                break;  // touching is all a trigger needs
            }
            // Normals are stored pointing toward the pair's `a`. Bullet's points toward body 0, so
            // it is turned round when body 0 is `b`.
            const bool firstIsA = key.a == c0;
            Vec3 n = toGlm(p.m_normalWorldOnB);  // from body 1 toward body 0
            touchesBuffer.push_back({key,
                                     found++,
                                     false,
                                     {toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                      firstIsA ? n : -n, p.getDistance()}});
        }
    }
    // Sorting also brings all the contacts of a pair together, even from different manifolds, and
    // dispatchContacts relies on that to read them as one run.
    std::sort(touchesBuffer.begin(), touchesBuffer.end(), [](const Touch& x, const Touch& y) {
        const IdPair a = x.key.ids(), b = y.key.ids();
        return a != b ? a < b : x.order < y.order;
    });
}

void WorldState::dispatchContacts() {
    gatherTouches();
    using enum EventKind;
    std::vector<ContactEvent>& events = eventsBuffer;
    std::vector<PairKey>& triggersNow = triggersNowBuffer;
    std::vector<PairKey>& contactsNow = contactsNowBuffer;
    events.clear();
    contactsBuffer.clear();
    triggersNow.clear();
    contactsNow.clear();
    // Each round takes one pair's run. Solid touches (3,7), (3,7), (4,9), all new, give two hits:
    // the first with contacts 0 and 1, the second with contact 2.
    for (size_t i = 0; i < touchesBuffer.size();) {
        const PairKey key = touchesBuffer[i].key;
        const bool trigger = touchesBuffer[i].trigger;
        const auto firstContact = static_cast<std::uint32_t>(contactsBuffer.size());
        for (; i < touchesBuffer.size() && touchesBuffer[i].key == key; ++i)
            if (!touchesBuffer[i].trigger) contactsBuffer.push_back(touchesBuffer[i].contact);
        if (trigger) {
            triggersNow.push_back(key);
            // A pair already known from the last step stays, and a new one enters. Solid pairs
            // below report only their first touch and nothing while it lasts.
            events.push_back({contains(triggerPairs, key) ? Stay : Enter, key, 0, 0});
        } else {
            contactsNow.push_back(key);
            if (!contains(contactPairs, key))
                events.push_back(
                    {Hit, key, firstContact, static_cast<std::uint32_t>(contactsBuffer.size()) - firstContact});
        }
    }
    for (const PairKey& key : triggerPairs)
        if (!contains(triggersNow, key)) events.push_back({Exit, key, 0, 0});
    // Callbacks may switch colliders off: that forgets their pairs in these lists, silently.
    triggerPairs.swap(triggersNow);
    contactPairs.swap(contactsNow);

    auto velocityOf = [](const Collider& c) {
        // A mover reports its own velocity, a collider on a built body the body's speed before the
        // solver changed it, and static geometry zero.
        if (c.state_->mover) return c.state_->mover->velocity();
        if (Rigidbody* b = c.state_->attached; b && b->state_->body) return b->state_->velocityBeforeStep;
        return Vec3(0);
    };
    // A collider that an earlier callback switched off or changed is queued or gone, so the rest
    // of its events from this step are dropped.
    auto stillThere = [](const Collider* c) { return c->alive() && c->state_->live && !c->state_->pending; };
    for (const ContactEvent& e : events) {
        auto* a = const_cast<Collider*>(e.key.a);
        auto* b = const_cast<Collider*>(e.key.b);
        for (int side = 0; side < 2; ++side) {
            // Tested again for the second side, since the first side's callbacks may have removed
            // either collider.
            if (!stillThere(a) || !stillThere(b)) break;
            Collider& self = side == 0 ? *a : *b;
            Collider& other = side == 0 ? *b : *a;
            GameObject* receivers[2] = {&self.gameObject(), nullptr};
            // The body's object hears of it as well, but only when it is a different object, so
            // its components are not called twice.
            if (Rigidbody* body = self.state_->attached; body && &body->gameObject() != &self.gameObject())
                receivers[1] = &body->gameObject();
            if (e.kind == Hit) {
                Collision collision;
                collision.collider = &other;
                collision.gameObject = &other.gameObject();
                collision.rigidbody = other.state_->attached;
                // Worked out for each side: at 5 and -2 along one axis, the first receiver gets 7
                // and the second -7.
                collision.relativeVelocity = velocityOf(self) - velocityOf(other);
                const auto first = contactsBuffer.begin() + e.firstContact;
                collision.contacts.assign(first, first + e.contactCount);
                // The stored normals point toward `a`, so they are turned round when `b` is the
                // receiver.
                if (side == 1)
                    for (auto& p : collision.contacts) p.normal = -p.normal;
                for (GameObject* r : receivers)
                    if (r)
                        deliver(world, *r, receiversBuffer, "onCollisionEnter",
                                [&](Component& c) { c.onCollisionEnter(collision); });
                continue;
            }
            const char* name = e.kind == Enter ? "onTriggerEnter" : e.kind == Stay ? "onTriggerStay" : "onTriggerExit";
            for (GameObject* r : receivers)
                if (r)
                    deliver(world, *r, receiversBuffer, name, [&](Component& c) {
                        // Asked before every component, because one called just before may have
                        // switched the other collider off.
                        if (!stillThere(&other)) return;
                        if (e.kind == Enter)
                            c.onTriggerEnter(other);
                        else if (e.kind == Stay)
                            c.onTriggerStay(other);
                        else
                            c.onTriggerExit(other);
                    });
        }
    }
}

}  // namespace platform::physics::detail
