/*
 * Turns triangles into layer blobs for Detour's tile cache. The settings and triangles are checked
 * first, then a grid of square tiles is laid over their bounding box and each triangle is listed
 * under the tiles it may touch, and then each tile goes through Recast on its own. Grid and
 * geometry are only read once baking starts, so the worker threads share them without locks and
 * write only to the slot of the tile they hold. The layers are joined in tile order at the end, x
 * running fastest. A tile that fails makes the whole bake throw instead of returning a partial
 * result.
 */
#include "platform/navigation/nav_mesh_builder.hpp"

#include <DetourAlloc.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "platform/navigation/tile_cache_support.hpp"

namespace platform::nav {

namespace {

// Starts inside out, so the first vertex replaces both corners. Without triangles it would stay
// that way, which is why bakeTiles returns before measuring an empty list.
struct Bounds {
    float min[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
    float max[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::lowest()};
};

// Each condition states what must hold, so a NaN setting fails its comparison and is refused too.
void checkSettings(const BakeSettings& s) {
    auto require = [](bool ok, const char* what) {
        if (!ok) throw BakeError(std::string("nav mesh settings: ") + what);
    };
    require(s.cellSize > 0.01f && s.cellSize <= 2.0f, "cell size must be in (0.01, 2]");
    require(s.cellHeight > 0.01f && s.cellHeight <= 2.0f, "cell height must be in (0.01, 2]");
    require(s.agentRadius >= 0 && s.agentRadius <= 50 && s.agentHeight > s.cellHeight,
            "agent radius must be in [0, 50] and height above a cell");
    require(s.maxClimb >= 0 && s.maxSlope >= 0 && s.maxSlope < 90, "climb must be >= 0 and slope in [0, 90)");
    // Comes last because tileBorderCells divides by the cell size and casts to int; the checks
    // above keep that quotient near 5000 at most. Layer headers hold widths in one byte, hence
    // 255: with radius 0.5 and cell size 0.25 the border is 2 + 3 = 5 cells, so a tile may have up
    // to 245. The 64-bit sum keeps a huge tile size from overflowing before it is compared.
    require(s.tileSize >= 8 && std::int64_t(s.tileSize) + 2 * std::int64_t(tileBorderCells(s)) <= 255,
            "tile size must be at least 8 cells and, with its border, at most 255");
}

// Walks the indices and not the vertex array, so a vertex that no triangle uses neither stretches
// the grid nor has to be finite. This is also the one place that checks indices: makeGrid and
// bakeTile use them unchecked and must run after it.
Bounds boundsOf(const Geometry& g) {
    Bounds b;
    const size_t vertexCount = g.vertices.size() / 3;
    for (int index : g.triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertexCount)
            throw BakeError("nav mesh geometry: triangle index " + std::to_string(index) + " names no vertex");
        for (int k = 0; k < 3; ++k) {
            float v = g.vertices[static_cast<size_t>(index) * 3 + static_cast<size_t>(k)];
            if (!std::isfinite(v)) throw BakeError("nav mesh geometry: a vertex is not a finite number");
            b.min[k] = std::min(b.min[k], v);
            b.max[k] = std::max(b.max[k], v);
        }
    }
    return b;
}

// The grid of tiles over the geometry, and the triangles each tile (with its border) can see.
struct TileGrid {
    float origin[3];
    // Highest y of the geometry; tileConfig adds the headroom above it.
    float top;
    // Side of a tile in world units, without its border.
    float tileWorld;
    float borderWorld;
    int tilesX, tilesZ;
    std::vector<std::vector<int>> triangles;  // per tile, indices of triangles overlapping it

    // Row-major; bakeTiles undoes this with % and / by tilesX, so the two must change together.
    int index(int tx, int tz) const { return tz * tilesX + tx; }
};

TileGrid makeGrid(const Geometry& g, const Bounds& b, const BakeSettings& s) {
    TileGrid grid{};
    std::copy(b.min, b.min + 3, grid.origin);
    grid.top = b.max[1];
    grid.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    grid.borderWorld = static_cast<float>(tileBorderCells(s)) * s.cellSize;
    // With 48 cells of 0.25 a tile is 12 units wide, so geometry 20 units wide needs ceil(1.67) =
    // 2 tiles. The minimum of 1 covers geometry with no extent along an axis, such as a vertical
    // wall.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((b.max[0] - b.min[0]) / grid.tileWorld)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((b.max[2] - b.min[2]) / grid.tileWorld)));
    grid.triangles.resize(static_cast<size_t>(grid.tilesX) * static_cast<size_t>(grid.tilesZ));
    const size_t triangleCount = g.triangles.size() / 3;
    for (size_t t = 0; t < triangleCount; ++t) {
        float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + static_cast<size_t>(k)]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // The clamp catches the far edge: geometry exactly 24 wide has two tiles of 12, and a
        // vertex at 24 would floor to tile 2, which does not exist. It also pulls in the positions
        // that the border pushes outside the grid.
        auto cell = [&](float v, float o, int count) {
            return std::clamp(static_cast<int>(std::floor((v - o) / grid.tileWorld)), 0, count - 1);
        };
        // Widened by the border because each tile voxelises a strip of its neighbours as well.
        // With tiles of 12 and a border of 1.25, a triangle from 12.5 to 14 past the origin covers
        // floor(11.25 / 12) = 0 to floor(15.25 / 12) = 1, so tile 0 sees it too. Without this,
        // erosion near a tile's edge would miss walls just across it.
        int x0 = cell(lo[0] - grid.borderWorld, grid.origin[0], grid.tilesX);
        int x1 = cell(hi[0] + grid.borderWorld, grid.origin[0], grid.tilesX);
        int z0 = cell(lo[1] - grid.borderWorld, grid.origin[2], grid.tilesZ);
        int z1 = cell(hi[1] + grid.borderWorld, grid.origin[2], grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                grid.triangles[static_cast<size_t>(grid.index(x, z))].push_back(static_cast<int>(t));
    }
    return grid;
}

// The free function is a template argument, so no pointer to it is stored, and whatever a tile has
// allocated is released when bakeTile throws halfway.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSet =
    std::unique_ptr<rcHeightfieldLayerSet, RecastDeleter<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

rcConfig tileConfig(const BakeSettings& s, const TileGrid& grid, int tx, int tz) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so rounding never grants more than the
    // agent can do. With cells 0.2 high, a height of 1.7 becomes 9 cells and a climb of 0.5
    // becomes 2, that is 0.4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.tileSize = s.tileSize;
    cfg.borderSize = tileBorderCells(s);
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // The box begins one border before the tile's own corner, so the tile proper starts at cell
    // borderSize on both axes.
    cfg.bmin[0] = grid.origin[0] + static_cast<float>(tx) * grid.tileWorld - grid.borderWorld;
    // Every tile gets the same vertical range, which keeps height cells level between neighbours.
    cfg.bmin[1] = grid.origin[1] - 1.0f;
    cfg.bmin[2] = grid.origin[2] + static_cast<float>(tz) * grid.tileWorld - grid.borderWorld;
    cfg.bmax[0] = cfg.bmin[0] + grid.tileWorld + 2 * grid.borderWorld;
    cfg.bmax[1] = grid.top + s.agentHeight + 1.0f;
    cfg.bmax[2] = cfg.bmin[2] + grid.tileWorld + 2 * grid.borderWorld;
    return cfg;
}

std::vector<unsigned char> encodeLayer(const rcHeightfieldLayer& layer, int tx, int tz, int index) {
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile grid has x and y axes on the ground plane, so the z index goes into ty.
    header.ty = tz;
    header.tlayer = index;
    std::copy(layer.bmin, layer.bmin + 3, header.bmin);
    std::copy(layer.bmax, layer.bmax + 3, header.bmax);
    // The casts to one byte lose nothing, since checkSettings keeps even a tile with its border
    // within 255 cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    RawLayerCompressor compressor;
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
        throw BakeError("nav mesh bake: cannot encode a tile layer");
    // The buffer comes from Detour's allocator, so it is copied out and handed back through
    // dtFree, not delete.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// The Recast pipeline for one tile, up to its height-field layers.
std::vector<std::vector<unsigned char>> bakeTile(const Geometry& g, const BakeSettings& s, const TileGrid& grid, int tx,
                                                 int tz) {
    const std::vector<int>& candidates = grid.triangles[static_cast<size_t>(grid.index(tx, tz))];
    if (candidates.empty()) return {};
    // Logging and timers are off, and the context is local, so threads share none.
    rcContext ctx(false);
    rcConfig cfg = tileConfig(s, grid, tx, tz);

    // Only the indices are gathered; they still point into the full vertex array, which is passed
    // to Recast whole.
    std::vector<int> tris;
    tris.reserve(candidates.size() * 3);
    for (int t : candidates)
        for (int k = 0; k < 3; ++k) tris.push_back(g.triangles[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)]);
    const int triCount = static_cast<int>(candidates.size());
    const int vertCount = static_cast<int>(g.vertices.size() / 3);
    // Zero is Recast's unwalkable area. Triangles too steep to be marked keep it, yet are still
    // rasterised, so they block the way as walls.
    std::vector<unsigned char> areas(candidates.size(), 0);

    Heightfield solid(rcAllocHeightfield());
    CompactHeightfield compact(rcAllocCompactHeightfield());
    LayerSet layers(rcAllocHeightfieldLayerSet());
    if (!solid || !compact || !layers) throw BakeError("nav mesh bake: out of memory");
    bool ok = rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), vertCount, tris.data(), triCount,
                            areas.data());
    ok = ok && rcRasterizeTriangles(&ctx, g.vertices.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                                    cfg.walkableClimb);
    if (!ok) throw BakeError("nav mesh bake: cannot rasterise a tile");
    // The order matters: this filter can make spans walkable again, such as a kerb low enough to
    // step on, and the two after it then take away ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    // Each step reads what the one before it built, so the chain stops at the first failure.
    // Erosion pulls the walkable area back by the agent's radius, and the layer step then drops
    // the border.
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) &&
         rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers);
    if (!ok) throw BakeError("nav mesh bake: cannot build the layers of a tile");

    std::vector<std::vector<unsigned char>> out;
    out.reserve(static_cast<size_t>(layers->nlayers));
    // The layer number tells apart floors stacked within the same tile.
    for (int i = 0; i < layers->nlayers; ++i) out.push_back(encodeLayer(layers->layers[i], tx, tz, i));
    return out;
}

}  // namespace

int tileBorderCells(const BakeSettings& s) {
    // Radius 0.5 with cells of 0.2 gives ceil(2.5) + 3 = 6. The check, the grid and the Recast
    // config all take the border from here, so they agree on it.
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

BakedTiles bakeTiles(const Geometry& geometry, const BakeSettings& settings) {
    checkSettings(settings);
    if (geometry.triangles.size() % 3 != 0) throw BakeError("nav mesh geometry: triangle list is not a multiple of 3");
    BakedTiles result;
    result.settings = settings;
    // The result then holds only the settings, with a grid of 0 by 0 tiles.
    if (geometry.triangles.empty()) return result;
    const Bounds bounds = boundsOf(geometry);
    const TileGrid grid = makeGrid(geometry, bounds, settings);
    result.origin = {grid.origin[0], grid.origin[1], grid.origin[2]};
    result.tilesX = grid.tilesX;
    result.tilesZ = grid.tilesZ;

    // Tiles are independent: bake them on several threads, keep the results in tile order so the
    // output (and the cache file) is the same every time.
    const int tileCount = grid.tilesX * grid.tilesZ;
    // Sized before any thread starts and never resized while they run, so each slot can be written
    // without a lock.
    std::vector<std::vector<std::vector<unsigned char>>> perTile(static_cast<size_t>(tileCount));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(tileCount));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment gives each tile to exactly one thread, and a thread that drew cheap
        // tiles simply takes more. With three tiles per row, i = 7 is tx 1, tz 2.
        for (int i = next++; i < tileCount; i = next++) {
            try {
                perTile[static_cast<size_t>(i)] = bakeTile(geometry, settings, grid, i % grid.tilesX, i / grid.tilesX);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is parked
                // here for the calling thread.
                errors[static_cast<size_t>(i)] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    const int threadCount = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: three tiles on eight cores start two
    // extra threads.
    for (int t = 1; t < std::min(threadCount, tileCount); ++t) threads.emplace_back(work);
    work();
    // The slots and errors may be read only after every join.
    for (auto& t : threads) t.join();
    // With several failures the lowest tile number wins, so the same input reports the same error
    // regardless of thread timing.
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    for (auto& tile : perTile)
        for (auto& layer : tile) result.layers.push_back(std::move(layer));
    return result;
}

}  // namespace platform::nav
