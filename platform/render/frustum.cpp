#include "platform/render/frustum.hpp"

#include <cmath>

namespace platform::render {

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is the fourth row of the matrix plus or minus another row.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::intersects(const Bounds& box) const {
    Vec3 c = box.center();
    Vec3 e = box.extents();
    for (const auto& p : planes_) {
        float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

bool Frustum::contains(const Bounds& box) const {
    Vec3 c = box.center();
    Vec3 e = box.extents();
    for (const auto& p : planes_) {
        float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(Vec3(p), c) + p.w < reach) return false;
    }
    return true;
}

}  // namespace platform::render
