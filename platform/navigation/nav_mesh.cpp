/*
 * Turns baked tile layers into a Detour mesh that can be queried, carved by obstacles and drawn.
 * Construction validates the layers, builds their tiles on several threads, then hands both the
 * layers and the finished tiles to Detour on the calling thread. The tile cache keeps the layers
 * so that it can rebuild a tile when an obstacle changes. Obstacle calls only queue requests;
 * update() applies them to the mesh, and queries see the old surface until then.
 */
#include "platform/navigation/nav_mesh.hpp"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace platform::nav {

namespace {

// Capacity handed to the tile cache; an obstacle that finds no free slot is reported as nullopt.
constexpr int kMaxObstacles = 512;
constexpr int kQueryNodes = 8192;
// Bounds the loop in update(), where one step rebuilds at most one tile.
constexpr int kMaxUpdatesPerCall = 1024;

// Smallest power of two not below v: 5 gives 8, and 0 gives 1.
unsigned nextPowerOfTwo(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Bits needed to number that many tiles: 8 gives 3.
unsigned log2Of(unsigned powerOfTwo) {
    unsigned bits = 0;
    while ((1u << bits) < powerOfTwo) ++bits;
    return bits;
}

// A layer is accepted only if its header is the tile cache's own and its grids are exactly as
// large as the header says (the raw compressor stores them as they are).
void checkLayer(const std::vector<unsigned char>& layer, const BakedTiles& tiles) {
    // The header is padded to a multiple of 4 bytes, the same alignment the tile cache uses to
    // find the grids behind it.
    const size_t headerSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3);
    // Must come before the copy below, which reads a whole header.
    if (layer.size() < headerSize) throw BakeError("nav mesh: a tile layer is truncated");
    dtTileCacheLayerHeader header;
    std::memcpy(&header, layer.data(), sizeof header);
    // Three grids of one byte per cell follow the header: heights, areas and connections.
    const size_t grids = size_t(header.width) * size_t(header.height) * 3;
    const bool ok = header.magic == DT_TILECACHE_MAGIC && header.version == DT_TILECACHE_VERSION &&
                    layer.size() == headerSize + grids && header.tx >= 0 && header.tx < tiles.tilesX &&
                    header.ty >= 0 && header.ty < tiles.tilesZ && header.tlayer >= 0 && header.tlayer < 255;
    if (!ok) throw BakeError("nav mesh: a tile layer is malformed");
}

// A Detour tile built from one layer, owned until the mesh takes it.
struct BuiltTile {
    unsigned char* data = nullptr;
    int size = 0;
    BuiltTile() = default;
    // The source is left null so that the buffer is freed once.
    BuiltTile(BuiltTile&& o) noexcept : data(std::exchange(o.data, nullptr)), size(o.size) {}
    BuiltTile& operator=(BuiltTile&& o) noexcept {
        // The old buffer goes to the source, whose destructor frees it.
        std::swap(data, o.data);
        size = o.size;
        return *this;
    }
    ~BuiltTile() { dtFree(data); }
};

// The tile cache's own steps for one layer with no obstacles (regions, contours, polygons,
// Detour tile), as dtTileCache::buildNavMeshTile takes them. Built here so the first build of
// every tile can run on several threads; later rebuilds (obstacles) go through the tile cache.
BuiltTile buildTile(const std::vector<unsigned char>& layerData, const dtTileCacheParams& p) {
    // The allocator, compressor and mesh process are local to the call, so threads building
    // different layers share nothing they write to.
    dtTileCacheAlloc alloc;
    RawLayerCompressor compressor;
    WalkableMeshProcess process;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* polys = nullptr;
    BuiltTile out;
    // Climb in whole voxels, rounded down: the default 0.4 over 0.1 gives 4.
    const int climb = static_cast<int>(p.walkableClimb / p.ch);
    auto* compressed = const_cast<unsigned char*>(layerData.data());  // only read
    // Each step needs the result of the one before, so the chain stops at the first failure.
    // Pointers not reached stay null, which the free calls below accept, so one cleanup serves
    // success and failure.
    bool ok = dtStatusSucceed(dtDecompressTileCacheLayer(&alloc, &compressor, compressed,
                                                         static_cast<int>(layerData.size()), &layer)) &&
              dtStatusSucceed(dtBuildTileCacheRegions(&alloc, *layer, climb)) &&
              (contours = dtAllocTileCacheContourSet(&alloc)) != nullptr &&
              dtStatusSucceed(dtBuildTileCacheContours(&alloc, *layer, climb, p.maxSimplificationError, *contours)) &&
              (polys = dtAllocTileCachePolyMesh(&alloc)) != nullptr &&
              dtStatusSucceed(dtBuildTileCachePolyMesh(&alloc, *contours, *polys));
    // A layer with no polygons is not an error: the result keeps null data and the constructor
    // skips it.
    if (ok && polys->npolys > 0) {
        dtNavMeshCreateParams params{};
        params.verts = polys->verts;
        params.vertCount = polys->nverts;
        params.polys = polys->polys;
        params.polyAreas = polys->areas;
        params.polyFlags = polys->flags;
        params.polyCount = polys->npolys;
        params.nvp = DT_VERTS_PER_POLYGON;
        params.walkableHeight = p.walkableHeight;
        params.walkableRadius = p.walkableRadius;
        params.walkableClimb = p.walkableClimb;
        params.tileX = layer->header->tx;
        params.tileY = layer->header->ty;
        params.tileLayer = layer->header->tlayer;
        params.cs = p.cs;
        params.ch = p.ch;
        // Without the tree, a query checks a tile's polygons one by one.
        params.buildBvTree = false;
        dtVcopy(params.bmin, layer->header->bmin);
        dtVcopy(params.bmax, layer->header->bmax);
        // Gets the area and flag arrays by writable pointer, so it has to run before
        // dtCreateNavMeshData copies them into the tile.
        process.process(&params, polys->areas, polys->flags);
        ok = dtCreateNavMeshData(&params, &out.data, &out.size);
    }
    // These are raw pointers, so they are released before the throw below.
    dtFreeTileCachePolyMesh(&alloc, polys);
    dtFreeTileCacheContourSet(&alloc, contours);
    dtFreeTileCacheLayer(&alloc, layer);
    if (!ok) throw BakeError("nav mesh: cannot build a tile from its layer");
    return out;
}

// Workers draw layer numbers from a shared counter until none are left. Each slot of the two
// vectors is written by one thread only, so they need no lock, and results stay in layer order
// whichever thread finishes first.
std::vector<BuiltTile> buildTiles(const BakedTiles& tiles, const dtTileCacheParams& params) {
    const int count = static_cast<int>(tiles.layers.size());
    std::vector<BuiltTile> built(static_cast<size_t>(count));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                built[static_cast<size_t>(i)] = buildTile(tiles.layers[static_cast<size_t>(i)], params);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // and rethrown on the calling thread.
                errors[static_cast<size_t>(i)] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const int threadCount = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 3 layers on 8 cores start 2 threads.
    for (int t = 1; t < std::min(threadCount, count); ++t) threads.emplace_back(work);
    work();
    // Nothing in the two vectors may be read until every worker has finished.
    for (auto& t : threads) t.join();
    // With several failures, the one with the lowest layer number is reported, whatever the
    // timing.
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    return built;
}

}  // namespace

NavMesh::NavMesh(const BakedTiles& tiles)
    : settings_(tiles.settings),
      cache_(dtAllocTileCache(), dtFreeTileCache),
      mesh_(dtAllocNavMesh(), dtFreeNavMesh),
      query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery) {
    if (!cache_ || !mesh_ || !query_) throw BakeError("nav mesh: out of memory");
    // All layers are checked before Detour sees any, because its code trusts the sizes in their
    // headers.
    for (const auto& layer : tiles.layers) checkLayer(layer, tiles);

    // Detour numbers tiles with whole bits, so 5 layers reserve 8 slots and use 3 bits.
    const unsigned maxTiles = nextPowerOfTwo(std::max<unsigned>(1, static_cast<unsigned>(tiles.layers.size())));
    const unsigned tileBits = log2Of(maxTiles);
    if (tileBits > 14) throw BakeError("nav mesh: too many tile layers");
    // Detour's 32-bit polygon references keep at least 10 bits of salt.
    const unsigned polyBits = std::min(22u - tileBits, 12u);

    dtTileCacheParams cacheParams{};
    std::copy(tiles.origin.begin(), tiles.origin.end(), cacheParams.orig);
    cacheParams.cs = settings_.cellSize;
    cacheParams.ch = settings_.cellHeight;
    cacheParams.width = settings_.tileSize;
    cacheParams.height = settings_.tileSize;
    cacheParams.walkableHeight = settings_.agentHeight;
    cacheParams.walkableRadius = settings_.agentRadius;
    cacheParams.walkableClimb = settings_.maxClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = static_cast<int>(maxTiles);
    cacheParams.maxObstacles = kMaxObstacles;
    // The cache keeps pointers to these three members, so they must outlive it.
    if (dtStatusFailed(cache_->init(&cacheParams, &allocator_, &compressor_, &meshProcess_)))
        throw BakeError("nav mesh: cannot set up the tile cache");

    dtNavMeshParams meshParams{};
    std::copy(tiles.origin.begin(), tiles.origin.end(), meshParams.orig);
    // World size of a tile, 9.6 with the default 48 cells of 0.2. It has to match the cell size
    // and tile size given to the cache, or rebuilt tiles would not line up with their grid
    // positions.
    meshParams.tileWidth = static_cast<float>(settings_.tileSize) * settings_.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = static_cast<int>(maxTiles);
    // 3 tile bits leave 19, capped at 12, so 4096 polygons per tile; the limit of 14 tile bits
    // leaves 8, so 256.
    meshParams.maxPolys = 1 << polyBits;
    if (dtStatusFailed(mesh_->init(&meshParams))) throw BakeError("nav mesh: cannot set up the mesh");

    std::vector<BuiltTile> built = buildTiles(tiles, cacheParams);
    for (size_t i = 0; i < tiles.layers.size(); ++i) {
        const auto& layer = tiles.layers[i];
        // The cache will release this buffer with dtFree, so it must come from dtAlloc; the
        // caller's layers are only copied.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) throw BakeError("nav mesh: out of memory");
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(
                cache_->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused buffer still belongs to the caller.
            dtFree(data);
            throw BakeError("nav mesh: a tile layer was refused");
        }
        if (!built[i].data) continue;  // nothing walkable in this layer
        if (dtStatusFailed(mesh_->addTile(built[i].data, built[i].size, DT_TILE_FREE_DATA, 0, nullptr)))
            throw BakeError("nav mesh: a tile was refused");
        // Cleared only after addTile succeeds: on a refusal the BuiltTile still frees the data,
        // and after success a second owner would free it twice.
        built[i].data = nullptr;  // the mesh owns it now
    }
    if (dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) throw BakeError("nav mesh: cannot set up queries");
    filter_.setIncludeFlags(kWalkableFlag);
    filter_.setExcludeFlags(0);
}

// Members are destroyed in reverse order of declaration: the query before the mesh it points to,
// and the cache before its allocator, compressor and mesh process.
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    int count = 0;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

std::optional<NavMesh::Location> NavMesh::nearest(const Vec3& p, const Vec3& halfExtents) {
    Location hit;
    float point[3];
    // Detour reports success with polygon 0 when the box holds no polygon, so both are tested.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &hit.poly, point)) || !hit.poly)
        return std::nullopt;
    hit.position = {point[0], point[1], point[2]};
    return hit;
}

std::optional<NavHit> NavMesh::samplePosition(const Vec3& p, float maxDistance) {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    auto hit = nearest(p, Vec3(maxDistance));
    if (!hit) return std::nullopt;
    float distance = glm::distance(hit->position, p);
    // The search box is a cube whose corners lie farther out than maxDistance. With a limit of 1,
    // a hit offset by (0.9, 0, 0.9) is in the box but about 1.27 away.
    if (distance > maxDistance) return std::nullopt;
    return NavHit{hit->position, distance, Vec3(0, 1, 0)};
}

std::optional<NavHit> NavMesh::closestEdge(const Vec3& p, float maxRadius) {
    // Snaps p to the mesh first; the default agent gives a box reaching 2 units each way. The
    // returned distance is measured from the snapped point, not from p.
    auto start = nearest(p, Vec3(settings_.agentRadius * 2 + 1, settings_.agentHeight, settings_.agentRadius * 2 + 1));
    if (!start) return std::nullopt;
    float distance = 0;
    float point[3];
    float normal[3];
    if (dtStatusFailed(
            query_->findDistanceToWall(start->poly, &start->position.x, maxRadius, &filter_, &distance, point, normal)))
        return std::nullopt;
    return NavHit{{point[0], point[1], point[2]}, distance, {normal[0], normal[1], normal[2]}};
}

template <class Add>
std::optional<NavMesh::ObstacleId> NavMesh::addObstacle(Add add) {
    // The callable makes the request and fills in the id; it may be run twice, so it must not have
    // side effects when it fails.
    ObstacleId id = 0;
    dtStatus status = add(&id);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        // The cache takes a bounded number of requests between updates: settle them and retry.
        update();
        status = add(&id);
    }
    // Reached by a retry that failed again or by another failure, such as no free obstacle slot.
    if (dtStatusFailed(status)) return std::nullopt;
    return id;
}

// Yaw is in radians here, while the Euler helpers in math take degrees.
std::optional<NavMesh::ObstacleId> NavMesh::addBox(const Vec3& center, const Vec3& halfExtents, float yawRadians) {
    return addObstacle(
        [&](ObstacleId* id) { return cache_->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, id); });
}

// The base is the centre of the bottom face; the cylinder extends upward from it by height.
std::optional<NavMesh::ObstacleId> NavMesh::addCylinder(const Vec3& base, float radius, float height) {
    return addObstacle([&](ObstacleId* id) { return cache_->addObstacle(&base.x, radius, height, id); });
}

// Removal is queued like adding, so the hole stays until the next update(). A full queue is
// settled first and the request made again.
void NavMesh::removeObstacle(ObstacleId id) {
    if (dtStatusDetail(cache_->removeObstacle(id), DT_BUFFER_TOO_SMALL)) {
        update();
        cache_->removeObstacle(id);
    }
}

void NavMesh::update() {
    bool upToDate = false;
    // An obstacle touching four tiles takes four steps. The loop ends when the cache reports
    // nothing left, when a step fails, or at the limit.
    for (int i = 0; i < kMaxUpdatesPerCall && !upToDate; ++i)
        if (dtStatusFailed(cache_->update(0, mesh_.get(), &upToDate))) break;
}

namespace {
// Calls emit with the corners of each ground polygon. The corner array is a local that is reused,
// so emit must copy what it wants to keep.
template <class Emit>
void forEachPolygon(const dtNavMesh& mesh, Emit emit) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a header hold no tile.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // The other polygon type is an off-mesh connection, a two-point link with no surface
            // to draw.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            Vec3 corners[DT_VERTS_PER_POLYGON];
            for (int v = 0; v < poly.vertCount; ++v) {
                // Vertices are packed as three floats each, so vertex 5 starts at float 15.
                const float* src = &tile->verts[static_cast<size_t>(poly.verts[v]) * 3];
                corners[v] = {src[0], src[1], src[2]};
            }
            emit(corners, static_cast<int>(poly.vertCount));
        }
    }
}
}  // namespace

void NavMesh::appendOutlines(std::vector<Vec3>& lines) const {
    forEachPolygon(*mesh_, [&](const Vec3* corners, int count) {
        for (int v = 0; v < count; ++v) {
            lines.push_back(corners[v]);
            // The remainder closes the loop: with 4 corners, the last edge runs from 3 back to 0.
            lines.push_back(corners[(v + 1) % count]);
        }
    });
}

void NavMesh::appendTriangles(std::vector<Vec3>& triangles) const {
    forEachPolygon(*mesh_, [&](const Vec3* corners, int count) {
        // Fans out from corner 0, which works because Detour polygons are convex: 5 corners give
        // triangles 0-1-2, 0-2-3 and 0-3-4.
        for (int v = 2; v < count; ++v) {
            triangles.push_back(corners[0]);
            triangles.push_back(corners[v - 1]);
            triangles.push_back(corners[v]);
        }
    });
}

}  // namespace platform::nav
