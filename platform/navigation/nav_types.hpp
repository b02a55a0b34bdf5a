#pragma once
#include <cstdint>

#include "platform/core/math.hpp"

namespace platform::nav {

// A point found on the mesh: where, how far from the query point, and (for edges) the normal of
// the border there, pointing into the walkable area.
struct NavHit {
    Vec3 position{0};
    float distance = 0;
    Vec3 normal{0};
};

// A carved hole in the mesh, as the tile cache numbers it.
using ObstacleRef = std::uint32_t;

}  // namespace platform::nav
