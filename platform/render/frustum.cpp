#include "platform/render/frustum.hpp"

#include <cmath>

namespace platform::render {

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is the fourth row of the matrix plus or minus another row.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (size_t i = 0; i < planes_.size(); ++i) {
        planes_[i] /= glm::length(Vec3(planes_[i]));
        absNormals_[i] = glm::abs(Vec3(planes_[i]));
    }
}

bool Frustum::intersects(const Vec3& c, const Vec3& e) const {
    for (size_t i = 0; i < planes_.size(); ++i) {
        const Vec4& p = planes_[i];
        if (glm::dot(Vec3(p), c) + p.w < -glm::dot(absNormals_[i], e)) return false;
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
