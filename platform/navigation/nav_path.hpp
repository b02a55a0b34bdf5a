#pragma once
#include <vector>

#include "platform/core/math.hpp"

namespace platform::nav {

class NavMesh;

// The corners of the shortest path over the mesh from the mesh point nearest `from` to the one
// nearest `to` (each looked up within `searchExtents`), both ends included; empty when either end
// is off the mesh or no path joins them. A path that cannot reach `to` ends at the reachable
// point nearest it.
std::vector<Vec3> findPath(NavMesh& mesh, const Vec3& from, const Vec3& to, const Vec3& searchExtents = {2, 4, 2});

}  // namespace platform::nav
