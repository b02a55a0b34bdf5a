/*
 * Gives box, sphere, capsule and mesh colliders their field checks, Bullet shapes and triangles.
 * makeShape() works the given world scale into the sizes, whereas appendTriangles() builds
 * unscaled local geometry and leaves the transform to appendLocalTriangles(). The setters store a
 * value and then call refresh(), because a live Bullet shape does not follow the fields by itself.
 */
#include "platform/physics/colliders.hpp"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_bridge.hpp"
#include "platform/scene/describe.hpp"

namespace platform::physics {

// Sizes below zero would turn a shape inside out; a mesh must name only vertices it has.
std::optional<Component::FieldProblem> BoxCollider::checkFields() const {
    // The negated form also refuses NaN, which a plain `< 0` test would let through.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) return FieldProblem{"size", "every size must be 0 or more"};
    return std::nullopt;
}
std::optional<Component::FieldProblem> SphereCollider::checkFields() const {
    if (!(radius >= 0)) return FieldProblem{"radius", "must be 0 or more"};
    return std::nullopt;
}
std::optional<Component::FieldProblem> CapsuleCollider::checkFields() const {
    if (!(radius >= 0)) return FieldProblem{"radius", "must be 0 or more"};
    if (!(height >= 0)) return FieldProblem{"height", "must be 0 or more"};
    if (direction < 0 || direction > 2) return FieldProblem{"direction", "must be 0 (X), 1 (Y) or 2 (Z)"};
    return std::nullopt;
}
std::optional<Component::FieldProblem> MeshCollider::checkFields() const {
    if (triangles.size() % 3 != 0) return FieldProblem{"triangles", "must hold three vertex indices per triangle"};
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
            return FieldProblem{"triangles", "index " + std::to_string(triangles[i]) + " at " + std::to_string(i) +
                                                 " names no vertex (there are " + std::to_string(vertices.size()) +
                                                 ")"};
    return std::nullopt;
}

FIVEDAYS_DESCRIBE(BoxCollider, Collider) {
    d.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
FIVEDAYS_DESCRIBE(SphereCollider, Collider) {
    d.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}
FIVEDAYS_DESCRIBE(CapsuleCollider, Collider) {
    d.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}
FIVEDAYS_DESCRIBE(MeshCollider, Collider) {
    d.field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("convex", &MeshCollider::convex);
}

namespace {

// A sphere cannot be stretched, so the largest scale by size is used for all directions: (1, -3,
// 2) gives 3.
float maxOf(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Unit box corners and faces, wound outward.
void boxTriangles(const Vec3& center, const Vec3& half, std::vector<Vec3>& points, std::vector<int>& indices) {
    // Each of the six faces gets four corners of its own, which makes 24 points and 12 triangles.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;  // cross(u, v) = the axis
            const int base = static_cast<int>(points.size());
            for (Vec3 corner : {n - u - v, n + u - v, n + u + v, n - u + v}) points.push_back(center + corner * half);
            // cross(u, v) points along the positive axis for both sides, so the negative face
            // needs its corners in reverse order to face outward.
            if (side > 0)
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
}

// A coarse latitude-longitude hull of a sphere whose two halves are pushed apart by
// `halfCylinder` along `axis` (a capsule; 0 gives a sphere), wound outward.
void roundTriangles(const Vec3& center, float radius, float halfCylinder, int axis, std::vector<Vec3>& points,
                    std::vector<int>& indices) {
    constexpr int kSegments = 8;
    constexpr float kPi = 3.14159265358979f;
    // Maps a position along the capsule's axis and two across it to x, y, z. With axis 1, `a` goes
    // to y, `b` to z and `c` to x.
    auto along = [axis](float a, float b, float c) {
        Vec3 p(0);
        p[axis] = a;
        p[(axis + 1) % 3] = b;
        p[(axis + 2) % 3] = c;
        return p;
    };
    // Rings from the top pole down: latitude and how far that half is pushed.
    std::vector<std::pair<float, float>> rings = {{0, halfCylinder}, {kPi / 4, halfCylinder}, {kPi / 2, halfCylinder}};
    // A capsule needs a second equator for the lower end of its cylinder. On a sphere it would
    // coincide with the first and give triangles without area.
    if (halfCylinder > 0) rings.push_back({kPi / 2, -halfCylinder});
    rings.insert(rings.end(), {{3 * kPi / 4, -halfCylinder}, {kPi, -halfCylinder}});
    const int base = static_cast<int>(points.size());
    const int last = static_cast<int>(rings.size()) - 1;
    for (int r = 0; r <= last; ++r) {
        auto [lat, shift] = rings[static_cast<size_t>(r)];
        // The poles are single points and the other rings have eight, so a sphere's five rings
        // make 26 points and a capsule's six make 34.
        int count = (r == 0 || r == last) ? 1 : kSegments;
        for (int s = 0; s < count; ++s) {
            float lon = 2 * kPi * static_cast<float>(s) / kSegments;
            float ring = std::sin(lat) * radius;
            points.push_back(center +
                             along(std::cos(lat) * radius + shift, ring * std::cos(lon), ring * std::sin(lon)));
        }
    }
    // Finds the point for ring r and segment s in the order they were pushed. The modulo closes
    // the ring, as segment 8 is segment 0 again; at(2, 3) is base + 1 + 8 + 3 = base + 12.
    auto at = [&](int r, int s) {
        if (r == 0) return base;
        if (r == last) return base + 1 + (last - 1) * kSegments;
        return base + 1 + (r - 1) * kSegments + (s % kSegments);
    };
    std::vector<int> local;
    for (int r = 0; r < last; ++r)
        for (int s = 0; s < kSegments; ++s) {
            int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            // Each patch between two rings is split into two triangles. At the top pole a and b
            // are the same point, and at the bottom pole c and d are, so the triangle that would
            // collapse is left out there.
            if (r != 0) local.insert(local.end(), {a, b, d});
            if (r != last - 1) local.insert(local.end(), {a, d, c});
        }
    // Orient every triangle away from the centre: the hull is convex.
    for (size_t i = 0; i < local.size(); i += 3) {
        Vec3 pa = points[local[i]], pb = points[local[i + 1]], pc = points[local[i + 2]];
        // If the normal points back toward the centre, swapping two corners reverses it. This test
        // is valid only because the centre lies inside a convex hull.
        Vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::dot(n, (pa + pb + pc) / 3.0f - center) < 0) std::swap(local[i + 1], local[i + 2]);
    }
    for (int& i : local) i -= base;
    indices.insert(indices.end(), local.begin(), local.end());
}

// `cylinder` is the full length between the cap centres, without the caps. Bullet's plain capsule
// stands along Y, which is why direction 1 falls to the default case.
std::unique_ptr<btCollisionShape> capsuleShape(int direction, float radius, float cylinder) {
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace

// ---- box ----------------------------------------------------------------------------------------

void BoxCollider::setCenter(const Vec3& c) {
    center = c;
    refresh();
}

void BoxCollider::setSize(const Vec3& s) {
    size = s;
    refresh();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) {
    // Bullet takes half extents. The floor keeps a flat box solid: size (2, 0, 1) at scale 1
    // becomes (1, 0.0001, 0.5). The margin below follows the thinnest side, so a half thickness of
    // 0.05 gives 0.01, and from 0.2 upward it stays at 0.04.
    Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(detail::toBt(half));
    // The margin lies inside the box; keep it small next to thin boards.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

void BoxCollider::appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    std::vector<Vec3> points;
    std::vector<int> indices;
    // The half size is passed unscaled, because the object's matrix applies the scale later;
    // scaling here would count it twice.
    boxTriangles(center, size * 0.5f, points, indices);
    appendLocalTriangles(points, indices, vertices, triangles);
}

// ---- sphere -------------------------------------------------------------------------------------

void SphereCollider::setCenter(const Vec3& c) {
    center = c;
    refresh();
}

void SphereCollider::setRadius(float r) {
    radius = r;
    refresh();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) {
    // The floor keeps a radius or scale of zero from giving a sphere without size.
    return std::make_unique<btSphereShape>(std::max(1e-4f, radius * maxOf(scale)));
}

void SphereCollider::appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    std::vector<Vec3> points;
    std::vector<int> indices;
    // No cylinder makes the capsule builder yield a sphere; the axis then decides only where the
    // poles lie.
    roundTriangles(center, radius, 0, 1, points, indices);
    appendLocalTriangles(points, indices, vertices, triangles);
}

// ---- capsule ------------------------------------------------------------------------------------

void CapsuleCollider::setCenter(const Vec3& c) {
    center = c;
    refresh();
}

void CapsuleCollider::setRadius(float r) {
    radius = r;
    refresh();
}

void CapsuleCollider::setHeight(float h) {
    height = h;
    refresh();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) {
    // The direction indexes the scale vector below, so it is held to 0..2 even if a value was set
    // without passing checkFields().
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 s = glm::abs(scale);
    // The radius follows the larger scale across the axis and the height the scale along it.
    // Radius 0.5 and height 2 along Y at scale (2, 3, 1) give r = 1 and a cylinder of 6 - 2 = 4. A
    // height below two radii leaves a cylinder of 0, which is a sphere.
    const float r = std::max(1e-4f, radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]));
    const float cylinder = std::max(0.0f, height * s[axis] - 2 * r);
    return capsuleShape(axis, r, cylinder);
}

void CapsuleCollider::appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    std::vector<Vec3> points;
    std::vector<int> indices;
    // roundTriangles() wants half the cylinder, unlike the Bullet shape, which takes all of it:
    // height 2 and radius 0.5 give 0.5 here.
    roundTriangles(center, radius, std::max(0.0f, height * 0.5f - radius), std::clamp(direction, 0, 2), points,
                   indices);
    appendLocalTriangles(points, indices, vertices, triangles);
}

// ---- mesh ---------------------------------------------------------------------------------------

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setConvex(bool c) {
    convex = c;
    refresh();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) {
    const int count = static_cast<int>(vertices.size());
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update that would otherwise run for each point;
        // recalcLocalAabb() then does it once for all of them, and the hull's bounds are stale
        // until it has run.
        for (const Vec3& v : vertices) hull->addPoint(detail::toBt(v * scale), false);
        hull->recalcLocalAabb();
        if (count == 0) return std::make_unique<btCompoundShape>();  // nothing to touch
        return hull;
    }
    // btBvhTriangleMeshShape refers to the triangle mesh without copying it, so the collider owns
    // the mesh and must keep it for as long as the shape is in use.
    mesh_ = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The same rule as in appendLocalTriangles(): a triangle with a bad index is dropped and
        // the rest are kept.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        mesh_->addTriangle(detail::toBt(vertices[a] * scale), detail::toBt(vertices[b] * scale),
                           detail::toBt(vertices[c] * scale));
    }
    // With no usable triangle there is nothing to build a tree from, so an empty compound stands
    // in and collides with nothing.
    if (mesh_->getNumTriangles() == 0) return std::make_unique<btCompoundShape>();
    return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

void MeshCollider::appendTriangles(std::vector<float>& worldVertices, std::vector<int>& worldTriangles) const {
    // The listed triangles are passed on even when `convex` is set, so for a convex collider they
    // can differ from the hull that Bullet collides with.
    appendLocalTriangles(vertices, triangles, worldVertices, worldTriangles);
}

}  // namespace platform::physics
