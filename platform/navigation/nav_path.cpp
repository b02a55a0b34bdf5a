/*
 * Finds a route in two Detour steps: a corridor of polygons between the mesh points nearest the
 * two ends, then the corners of the straightest line through it. Each failure gives an empty
 * vector, with no reason attached.
 */
#include "platform/navigation/nav_path.hpp"

#include <DetourNavMeshQuery.h>

#include "platform/navigation/nav_mesh.hpp"

namespace platform::nav {

namespace {
// Both limits shorten a long route rather than fail it: Detour reports a full buffer as a success
// with a detail flag.
constexpr int kMaxPolygons = 1024;
constexpr int kMaxCorners = 256;
}  // namespace

std::vector<Vec3> findPath(NavMesh& mesh, const Vec3& from, const Vec3& to, const Vec3& searchExtents) {
    auto start = mesh.nearest(from, searchExtents);
    auto end = mesh.nearest(to, searchExtents);
    if (!start || !end) return {};
    std::vector<dtPolyRef> polygons(kMaxPolygons);
    int polygonCount = 0;
    if (dtStatusFailed(mesh.query().findPath(start->poly, end->poly, &start->position.x, &end->position.x,
                                             &mesh.filter(), polygons.data(), &polygonCount, kMaxPolygons)) ||
        polygonCount == 0)
        return {};
    // A partial path ends on the polygon nearest the goal: aim at its point nearest the goal.
    Vec3 goal = end->position;
    // This also covers a corridor cut off at `kMaxPolygons`, whose last polygon is not the goal's
    // either.
    if (polygons[static_cast<size_t>(polygonCount - 1)] != end->poly)
        mesh.query().closestPointOnPoly(polygons[static_cast<size_t>(polygonCount - 1)], &end->position.x, &goal.x,
                                        nullptr);
    // Three floats per corner, so corner 2 starts at index 6.
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(mesh.query().findStraightPath(&start->position.x, &goal.x, polygons.data(), polygonCount,
                                                     corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners)))
        return {};
    std::vector<Vec3> path;
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &corners[static_cast<size_t>(i) * 3];
        path.emplace_back(c[0], c[1], c[2]);
    }
    return path;
}

}  // namespace platform::nav
