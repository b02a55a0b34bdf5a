#pragma once
#include <array>

#include "platform/render/mesh.hpp"

namespace platform::render {

// The six planes of a view-projection matrix (OpenGL clip space), for culling boxes.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane (conservative near the corners).
    bool intersects(const Bounds& box) const { return intersects(box.center(), box.extents()); }
    bool intersects(const Vec3& center, const Vec3& extents) const;
    // True only when the box lies wholly inside every plane.
    bool contains(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_;
    std::array<Vec3, 6> absNormals_;  // how far a box's extents reach along each plane's normal
};

}  // namespace platform::render
