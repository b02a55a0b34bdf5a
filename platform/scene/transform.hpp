#pragma once
#include <string_view>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace platform {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. Part of its GameObject
// (never created on its own); world values are cached and recomputed when an ancestor changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);

    Vec3 forward() const { return rotation() * math::forward(); }
    Vec3 right() const { return rotation() * math::right(); }
    Vec3 up() const { return rotation() * math::up(); }
    void setForward(const Vec3& f) { setRotation(math::lookRotation(f)); }

    void translate(const Vec3& delta, bool worldSpace = false);
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const Vec3& target, const Vec3& worldUp = {0, 1, 0});

    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const;  // rotation only, keeps length
    Vec3 inverseTransformDirection(const Vec3& d) const;
    Vec3 transformVector(const Vec3& v) const;  // rotation and scale
    Vec3 inverseTransformVector(const Vec3& v) const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;

    Transform* parent() const { return parent_; }
    // Reparents keeping the world position and rotation unless `keepWorld` is false.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    // Finds a descendant by name or by a "A/B/C" path below this one; inactive children count.
    Transform* find(std::string_view nameOrPath) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Transform* root();
    bool isChildOf(const Transform& other) const;

    // Set whenever world values change; systems that mirror transforms (physics, navigation,
    // rendering) compare it to see whether they must sync.
    unsigned version() const { return version_; }

private:
    friend class World;
    friend class GameObject;
    void markDirty();
    void updateWorld() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = false;
    unsigned version_ = 0;
};

const std::shared_ptr<Life>& handleLifeOf(const Transform* t);

}  // namespace platform
