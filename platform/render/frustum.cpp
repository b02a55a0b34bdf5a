/*
 * Turns a view-projection matrix into unit-normal planes, kept once packed for testing one box and
 * once spread over every lane for testing four.
 */
#include "platform/render/frustum.hpp"

#include <array>
#include <cmath>

namespace platform::render {

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is the fourth row of the matrix plus or minus another row.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // This order gives the plane numbers used as bits: left, right, bottom, top, near, far.
    const std::array<Vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                        row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    const Floats none = {0, 0, 0, 0}, farAhead = {1e30f, 1e30f, 1e30f, 1e30f};
    // Lanes 2 and 3 of the second group stay this way: distance 1e30 against reach 0 never counts
    // as outside or crossed.
    for (Planes& p : planes_) p = Planes{none, none, none, farAhead, none, none, none};
    for (size_t i = 0; i < planes.size(); ++i) {
        Vec4 p = planes[i] / glm::length(Vec3(planes[i]));
        Planes& to = planes_[i / 4];
        const size_t lane = i % 4;
        to.x[lane] = p.x;
        to.y[lane] = p.y;
        to.z[lane] = p.z;
        to.w[lane] = p.w;
        to.ax[lane] = std::abs(p.x);
        to.ay[lane] = std::abs(p.y);
        to.az[lane] = std::abs(p.z);
        auto splat = [](float v) { return Floats{v, v, v, v}; };
        splats_[i] = Planes{splat(p.x),           splat(p.y),           splat(p.z),          splat(p.w),
                            splat(std::abs(p.x)), splat(std::abs(p.y)), splat(std::abs(p.z))};
    }
}

}  // namespace platform::render
