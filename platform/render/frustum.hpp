#pragma once
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/render/mesh.hpp"

namespace platform::render {

// The six planes of a view-projection matrix (OpenGL clip space), for culling boxes. Every
// renderer of every view is tested, so the planes are kept component by component, four planes
// to a vector (GCC and Clang vector types: SSE on a PC, NEON on a phone), and the test is inline.
class Frustum {
public:
    typedef float Floats __attribute__((vector_size(16)));
    typedef int Lanes __attribute__((vector_size(16)));

    // Four boxes by centre and extents, component by component, for testing them at once.
    struct FourBoxes {
        Floats cx, cy, cz, ex, ey, ez;
        void set(size_t lane, const Vec3& center, const Vec3& extents) {
            cx[lane] = center.x, cy[lane] = center.y, cz[lane] = center.z;
            ex[lane] = extents.x, ey[lane] = extents.y, ez[lane] = extents.z;
        }
        void copyLane(size_t to, const FourBoxes& from, size_t lane) {
            cx[to] = from.cx[lane], cy[to] = from.cy[lane], cz[to] = from.cz[lane];
            ex[to] = from.ex[lane], ey[to] = from.ey[lane], ez[to] = from.ez[lane];
        }
    };

    explicit Frustum(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane (conservative near the corners).
    bool intersects(const Bounds& box) const { return intersects(box.center(), box.extents()); }
    bool intersects(const Vec3& c, const Vec3& e) const {
        Lanes outside = outsideOf(planes_[0], c, e) | outsideOf(planes_[1], c, e);
        return !(outside[0] | outside[1] | outside[2] | outside[3]);
    }
    // Bit i is set when box i may be seen: the answer intersects() gives for each box, plane
    // by plane, four boxes at a time, against the planes whose bits `planes` has set (a box
    // inside a bigger one needs no test against the planes that one lies wholly inside).
    unsigned intersectsEach(const FourBoxes& b, unsigned planes = kAllPlanes) const {
        Lanes outside = {0, 0, 0, 0};
        for (; planes != 0; planes &= planes - 1) {
            const Planes& p = splats_[__builtin_ctz(planes)];
            Floats distance = p.x * b.cx + p.y * b.cy + p.z * b.cz + p.w;
            Floats reach = p.ax * b.ex + p.ay * b.ey + p.az * b.ez;
            outside |= distance < -reach;
        }
        return ~laneBits(outside) & 0xfu;
    }
    static constexpr unsigned kAllPlanes = 0x3fu;
    static constexpr unsigned kOutside = ~0u;
    // The planes the box lies across (bit i for plane i; none: wholly inside), or kOutside when
    // it lies wholly outside one of them.
    unsigned planesCrossed(const Bounds& box) const {
        const Vec3 c = box.center(), e = box.extents();
        unsigned crossed = 0;
        for (unsigned group = 0; group < 2; ++group) {
            const Planes& p = planes_[group];
            Floats distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            Floats reach = p.ax * e.x + p.ay * e.y + p.az * e.z;
            if (laneBits(distance < -reach) != 0) return kOutside;
            crossed |= laneBits(distance < reach) << (4 * group);
        }
        return crossed;
    }

private:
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
    // Bit i is set for each lane i that is true (all bits set).
    static unsigned laneBits(Lanes l) {
#if defined(__SSE__)
        return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(l)));
#else
        return (l[0] ? 1u : 0u) | (l[1] ? 2u : 0u) | (l[2] ? 4u : 0u) | (l[3] ? 8u : 0u);
#endif
    }
    // The second holds two planes and two that every box passes (no normal, far ahead).
    Planes planes_[2];
    // Each of the six planes alone, in every lane.
    Planes splats_[6];
};

}  // namespace platform::render
