/*
 * Holds what the collider types share: an id, entry into and exit from the physics world, and the
 * conversion of local triangles to world space. onEnable() finds PhysicsWorld and adds the
 * collider, and from then on refresh() reports shape changes for as long as it is live.
 */
#include "platform/physics/collider.hpp"

#include <atomic>

#include "platform/physics/bullet_bridge.hpp"
#include "platform/scene/describe.hpp"

namespace platform::physics {

namespace detail {
ColliderState::ColliderState(Collider& c)
    : self(c), id([] {
          // The counter is shared by all colliders and atomic, so ids stay distinct across
          // threads. The first one given is 1.
          static std::atomic<ColliderId> last{0};
          return ++last;
      }()) {}
}  // namespace detail

Collider::Collider() : state_(std::make_unique<detail::ColliderState>(*this)) {}

Collider::~Collider() {
    // No world was ever looked up, so there is nothing to take out.
    if (!state_->physics) return;
    if (state_->live) detail::Access::state(*state_->physics).removeCollider(*this);
    // The id is never reused, but the pairs would pile up as noise objects come and go.
    detail::Access::state(*state_->physics).dropIgnores(*this);
}

ColliderId Collider::id() const {
    return state_->id;
}

void Collider::onEnable() {
    state_->physics = &world().system<PhysicsWorld>();
    if (state_->physics) detail::Access::state(*state_->physics).addCollider(*this);
}

void Collider::onDisable() {
    if (state_->live && state_->physics) detail::Access::state(*state_->physics).removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The stored body is used only while the collider is live with no change pending; otherwise
    // the hierarchy is searched afresh.
    if (state_->live && !state_->pending) return state_->attached;
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    refresh();
}

void Collider::refresh() {
    if (state_->live && state_->physics) detail::Access::state(*state_->physics).colliderChanged(*this);
}

void Collider::appendLocalTriangles(const std::vector<Vec3>& local, const std::vector<int>& indices,
                                    std::vector<float>& vertices, std::vector<int>& triangles) const {
    const Mat4& toWorld = transform().localToWorld();
    // Vertices are flat triples, so 12 floats already present make base 4, and local index 2 is
    // written as 6.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vec3& p : local) {
        Vec3 w = Vec3(toWorld * Vec4(p, 1));
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    const int count = static_cast<int>(local.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle that names a missing vertex is left out whole; an incomplete triple at the
        // end is never reached.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
    }
}

FIVEDAYS_DESCRIBE_BASE(Collider, Component) {
    d.field("isTrigger", &Collider::isTrigger).field("navigationStatic", &Collider::navigationStatic);
}

}  // namespace platform::physics
