/*
 * Stores local position, rotation and scale, and derives world values from the parent chain when
 * they are read. A change to local values or to the parent ends in markDirty, which flags the
 * whole subtree; updateWorld later rebuilds just the transforms asked for, bringing their
 * ancestors up to date first. World-space setters convert into the parent's space and go through
 * the local setters, so the cache is never written from outside. setParent also informs the World,
 * whose root list and active states depend on the hierarchy.
 */
#include "platform/scene/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"

namespace platform {

// A transform has no life record of its own; it lives exactly as long as its game object.
const std::shared_ptr<Life>& handleLifeOf(const Transform* t) {
    return t->gameObject().life();
}

// The walk does not stop at children that are already dirty, because version_ has to rise for them
// too.
void Transform::markDirty() {
    dirty_ = true;
    ++version_;
    for (Transform* c : children_) c->markDirty();
}

// A clean transform can return at once, because a change to any ancestor would have marked it
// dirty.
void Transform::updateWorld() const {
    if (!dirty_) return;
    // Applies scale first, then rotation, then translation. Without rotation, the point (1,0,0)
    // under scale 2 and position (5,0,0) lands at (7,0,0).
    Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // Rotation is tracked apart from the matrix, since uneven scales in the chain can shear
        // world_ so that no pure rotation can be read from it. Normalizing stops rounding errors
        // from building up along the chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
    updateWorld();
    return world_;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::localEulerAngles() const {
    return math::toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const Vec3& d) {
    setLocalRotation(math::fromEuler(d));
}

Vec3 Transform::position() const {
    // The fourth column of the matrix holds the translation.
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

// Multiplies the local scales up the chain and ignores rotation: (3,1,1) under a parent of (2,1,1)
// gives (6,1,1). For rotated children of unevenly scaled parents this is an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::eulerAngles() const {
    return math::toEuler(rotation());
}
void Transform::setEulerAngles(const Vec3& d) {
    setRotation(math::fromEuler(d));
}

// A local delta is turned by the rotation but not scaled, so its length is the distance moved in
// world units.
void Transform::translate(const Vec3& delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const Vec3& euler, bool worldSpace) {
    // Multiplying r on the left turns about the world axes, on the right about the object's own
    // axes.
    Quat r = math::fromEuler(euler);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // With the target at the object's own position there is no direction to face, so the rotation
    // is kept.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1));
}
Vec3 Transform::transformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}
// w = 0 leaves out the translation, unlike the w = 1 used for points.
Vec3 Transform::transformVector(const Vec3& v) const {
    return Vec3(localToWorld() * Vec4(v, 0));
}
Vec3 Transform::inverseTransformVector(const Vec3& v) const {
    return Vec3(worldToLocal() * Vec4(v, 0));
}

// Refuses itself and its own descendants, because a cycle would make the recursive walks endless.
void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before relinking, since afterwards these would be computed through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Transform* old = parent_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Writes the fields directly, so the subtree is marked once below. The scale is divided out:
    // world scale 6 under a parent of scale 2 gives a local scale of 3. Without keepWorld the
    // local values stay and the object moves with its new parent.
    if (keepWorld) {
        localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(wp, 1)) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localScale_ = ws / ps;
    }
    markDirty();
    owner_.world().reparented(owner_, old);
}

namespace {
Transform* findChildNamed(const Transform& t, std::string_view name) {
    for (Transform* c : t.children())
        if (c->gameObject().name() == name) return c;
    return nullptr;
}
}  // namespace

// Each part of the path is matched against direct children, so a bare name does not reach deeper
// descendants. The first child with a matching name is taken, without trying later ones of the
// same name.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = findChildNamed(*cur, part);
        if (!cur) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        const auto& roots = owner_.world().roots();
        auto it = std::find(roots.begin(), roots.end(), &owner_);
        // A parentless object missing from the root list, such as a template, reports 0.
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal: with three siblings, index 9 becomes 2, the last place. Root
    // objects are not reordered.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace platform
