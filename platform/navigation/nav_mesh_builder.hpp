#pragma once
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/navigation/bake_settings.hpp"

namespace platform::nav {

class BakeError : public std::runtime_error {
public:
    explicit BakeError(const std::string& what) : std::runtime_error(what) {}
};

// The result of a bake: one tile-cache layer per walkable level of each tile of the grid. The
// tile cache rebuilds nav-mesh tiles from these whenever obstacles change, and the disk cache
// stores them.
struct BakedTiles {
    BakeSettings settings;
    std::array<float, 3> origin{};  // minimum corner of the tile grid
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<unsigned char>> layers;
};

// Voxelises the triangles tile by tile (on several threads) into tile-cache layers. Throws
// BakeError on settings out of range or triangles that name missing vertices. No walkable
// surface gives an empty result, not an error.
BakedTiles bakeTiles(const Geometry& geometry, const BakeSettings& settings);

// Cells of border around each tile: what the agent's radius erodes, plus the margin Recast
// needs so neighbouring tiles meet.
int tileBorderCells(const BakeSettings& settings);

}  // namespace platform::nav
