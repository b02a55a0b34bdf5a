#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/navigation/nav_mesh_builder.hpp"
#include "platform/navigation/nav_types.hpp"
#include "platform/navigation/tile_cache_support.hpp"

namespace platform::nav {

// The run-time nav mesh: Detour tiles rebuilt by a tile cache from baked layers, so obstacles
// carve holes. Queries, obstacle changes and rebuilding happen on the frame's thread.
class NavMesh {
public:
    using ObstacleId = ObstacleRef;
    static_assert(std::is_same_v<ObstacleRef, dtObstacleRef>);

    // Throws BakeError if the layers cannot be turned into a mesh (they are checked first).
    explicit NavMesh(const BakedTiles& tiles);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const BakeSettings& settings() const { return settings_; }
    dtNavMesh& detour() { return *mesh_; }
    const dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    int polygonCount() const;

    struct Location {
        dtPolyRef poly = 0;
        Vec3 position{0};
    };
    // The nearest mesh point within a box of `halfExtents` around `p`.
    std::optional<Location> nearest(const Vec3& p, const Vec3& halfExtents);
    // The nearest mesh point no farther than `maxDistance` (straight-line) from `p`.
    std::optional<NavHit> samplePosition(const Vec3& p, float maxDistance);
    // The border of the mesh nearest to `p` (searched within `maxRadius` of it along the mesh).
    std::optional<NavHit> closestEdge(const Vec3& p, float maxRadius);

    // Carving obstacles. They take effect at the next update(). nullopt when the cache is full.
    std::optional<ObstacleId> addBox(const Vec3& center, const Vec3& halfExtents, float yawRadians);
    std::optional<ObstacleId> addCylinder(const Vec3& base, float radius, float height);
    void removeObstacle(ObstacleId id);
    // Rebuilds every tile whose obstacles changed, so the mesh is current when it returns.
    void update();

    // Outline of every polygon as a line list, and the polygons as a triangle list (for drawing).
    void appendOutlines(std::vector<Vec3>& lines) const;
    void appendTriangles(std::vector<Vec3>& triangles) const;

private:
    template <class Add>
    std::optional<ObstacleId> addObstacle(Add add);

    BakeSettings settings_;
    RawLayerCompressor compressor_;
    WalkableMeshProcess meshProcess_;
    dtTileCacheAlloc allocator_;
    std::unique_ptr<dtTileCache, void (*)(dtTileCache*)> cache_;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    dtQueryFilter filter_;
};

}  // namespace platform::nav
