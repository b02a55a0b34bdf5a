#pragma once
#include "platform/render/mesh.hpp"

namespace platform::render {

// The six planes of a view-projection matrix (OpenGL clip space), for culling boxes. Every
// renderer of every view is tested, so the planes are kept component by component, four planes
// to a vector (GCC and Clang vector types: SSE on a PC, NEON on a phone), and the test is inline.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane (conservative near the corners).
    bool intersects(const Bounds& box) const { return intersects(box.center(), box.extents()); }
    bool intersects(const Vec3& c, const Vec3& e) const {
        Lanes outside = outsideOf(planes_[0], c, e) | outsideOf(planes_[1], c, e);
        return !(outside[0] | outside[1] | outside[2] | outside[3]);
    }
    // True only when the box lies wholly inside every plane.
    bool contains(const Bounds& box) const;

private:
    typedef float Floats __attribute__((vector_size(16)));
    typedef int Lanes __attribute__((vector_size(16)));
    // Four planes: their unit normals and offsets, and the normals' absolute values (how far a
    // box's extents reach along each).
    struct Planes {
        Floats x, y, z, w, ax, ay, az;
    };
    static Lanes outsideOf(const Planes& p, const Vec3& c, const Vec3& e) {
        Floats distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        Floats reach = p.ax * e.x + p.ay * e.y + p.az * e.z;
        return distance < -reach;
    }
    // The second holds two planes and two that every box passes (no normal, far ahead).
    Planes planes_[2];
};

}  // namespace platform::render
