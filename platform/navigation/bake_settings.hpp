#pragma once
#include <vector>

namespace platform::nav {

// What the nav mesh is baked for: the walking agent's size and abilities, and the voxel grid the
// walkable surface is measured on.
struct BakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;    // highest step an agent walks up
    float maxSlope = 45.0f;   // steepest walkable slope, degrees
    float cellSize = 0.2f;    // horizontal voxel size
    float cellHeight = 0.1f;  // vertical voxel size
    int tileSize = 48;        // cells along a tile side; a carving obstacle rebuilds the tiles it touches
};

// World-space triangles: x, y, z per vertex; three vertex indices per triangle.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
};

}  // namespace platform::nav
