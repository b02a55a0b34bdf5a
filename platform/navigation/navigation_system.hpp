#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/bake_settings.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/navigation/nav_mesh_builder.hpp"
#include "platform/navigation/nav_mesh_obstacle.hpp"
#include "platform/navigation/nav_types.hpp"
#include "platform/scene/system.hpp"

class dtCrowd;

namespace platform::nav {

class NavMesh;

// What a bake did: whether the disk cache supplied the mesh, and how big it is.
struct BakeReport {
    bool fromCache = false;
    size_t layers = 0;
    int polygons = 0;
};

// Lines and triangles to draw the nav mesh and the agents' paths (pairs of points per line,
// triples per triangle), for the window's debug view.
struct NavDebugView {
    std::vector<Vec3> meshTriangles;
    std::vector<Vec3> meshLines;
    std::vector<Vec3> pathLines;
};

// The world's navigation: the baked mesh with its tile cache, the crowd of agents and the
// carving obstacles. At scene load it bakes (or loads from the disk cache) the mesh of the
// scene that has a NavMeshSettings; every frame, before `update`, it carves obstacle changes and
// moves the agents.
class NavigationSystem : public System {
public:
    using GeometrySource = std::function<Geometry(World&)>;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Bakes the mesh for these triangles, or loads it from the disk cache when the same geometry
    // and settings were baked before. Live agents and obstacles are placed on the new mesh.
    // Throws BakeError for bad settings or geometry (the old mesh is kept then).
    BakeReport bake(const Geometry& geometry, const BakeSettings& settings);
    void clear();
    bool hasNavMesh() const { return mesh_ != nullptr; }
    NavMesh* navMesh() { return mesh_.get(); }
    dtCrowd* crowd() { return crowd_.get(); }

    // Empty: no disk cache. Defaults to NavMeshCache::defaultFolder().
    void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
    const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
    // Where scene loading takes its triangles from; by default the physics colliders marked
    // navigationStatic.
    void setGeometrySource(GeometrySource source) { geometrySource_ = std::move(source); }

    // The nearest mesh point within `maxDistance` of `p`.
    std::optional<NavHit> samplePosition(const Vec3& p, float maxDistance);
    // The nearest border of the mesh (a wall, a drop, a carved hole) from the mesh point under `p`.
    std::optional<NavHit> findClosestEdge(const Vec3& p, float maxSearchRadius = 100.0f);
    // A point drawn uniformly inside the sphere of `radius` around `center` with the world's
    // generator, moved to the nearest mesh point within `radius` of it.
    std::optional<Vec3> randomPoint(const Vec3& center, float radius);

    NavDebugView debugView();

    void beforeUpdate(World& world, float dt) override;
    void sceneLoaded(World& world, const std::string& name) override;
    void sceneUnloaded(World& world) override;

    // Used by the components.
    void agentJoins(NavMeshAgent& agent);
    void agentLeaves(NavMeshAgent& agent);
    void obstacleJoins(NavMeshObstacle& obstacle);
    void obstacleLeaves(NavMeshObstacle& obstacle);
    World& world() { return world_; }

private:
    void install(const BakedTiles& tiles);

    World& world_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshAgent*> agentsThisFrame_;  // what a step walks over (see beforeUpdate)
    std::vector<NavMeshObstacle*> obstaclesThisFrame_;
    std::filesystem::path cacheFolder_;
    GeometrySource geometrySource_;
};

}  // namespace platform::nav
