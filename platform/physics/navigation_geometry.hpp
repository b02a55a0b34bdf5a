#pragma once
#include <vector>

namespace platform {
class World;
}

namespace platform::physics {

// World-space triangles of every enabled, non-trigger collider marked navigationStatic on an
// active object, in scene order: vertices as x, y, z triples, three vertex indices per triangle,
// wound so that cross(b - a, c - a) points out of the shape (up on a floor). Boxes give 12
// triangles; spheres and capsules a coarse hull.
void gatherNavigationGeometry(World& world, std::vector<float>& vertices, std::vector<int>& triangles);

}  // namespace platform::physics
