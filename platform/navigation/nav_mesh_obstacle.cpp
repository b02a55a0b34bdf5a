/*
 * Keeps one hole in the nav mesh matched to this component. Enabling and disabling only register
 * it with the NavigationSystem, which calls `sync` each frame and whenever a new mesh is
 * installed. `sync` compares the footprint of the moment with the one last carved, kept in
 * `carvedAt_`, and replaces the hole when they differ enough.
 */
#include "platform/navigation/nav_mesh_obstacle.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::nav {

FIVEDAYS_DESCRIBE(NavMeshObstacle, Component) {
    d.field("shape", &NavMeshObstacle::shape)
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("carving", &NavMeshObstacle::carving);
}

namespace {
// Measured against the footprint last carved, not last frame's, so slow drift adds up: at 0.04 a
// frame, the third frame (0.12) carves again.
constexpr float kMoveThreshold = 0.1f;
constexpr float kTurnThreshold = 0.05f;  // radians
constexpr float kResizeThreshold = 0.01f;
}  // namespace

void NavMeshObstacle::onEnable() {
    world().system<NavigationSystem>().obstacleJoins(*this);
}

void NavMeshObstacle::onDisable() {
    world().system<NavigationSystem>().obstacleLeaves(*this);
}

// Only the heading is kept; pitch and roll are dropped. The absolute value guards against mirrored
// objects: size 2 at scale -3 gives a half extent of 3.
NavMeshObstacle::Footprint NavMeshObstacle::footprint() const {
    Footprint f;
    f.center = transform().transformPoint(center);
    f.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
    Vec3 forward = transform().forward();
    f.yaw = std::atan2(forward.x, forward.z);
    return f;
}

// Clearing the reference keeps a later call from removing the same hole twice.
void NavMeshObstacle::lift(NavMesh& mesh) {
    if (carved_) mesh.removeObstacle(*carved_);
    carved_.reset();
}

void NavMeshObstacle::sync(NavMesh& mesh) {
    if (!isActiveAndEnabled() || !carving) {
        lift(mesh);
        return;
    }
    Footprint now = footprint();
    if (carved_) {
        // The remainder takes the short way round: yaws 3.13 and -3.13 differ by 6.26 but count as
        // about 0.02, so nothing is carved again.
        bool moved = glm::distance(now.center, carvedAt_.center) > kMoveThreshold ||
                     std::abs(std::remainder(now.yaw - carvedAt_.yaw, 6.2831853f)) > kTurnThreshold ||
                     glm::distance(now.halfExtents, carvedAt_.halfExtents) > kResizeThreshold;
        if (!moved) return;
        lift(mesh);
    }
    // The tile cache cuts out only the footprint itself; grown by the agent radius, as the mesh
    // is kept a radius off walls, an agent's body stays clear of the obstacle.
    const float grow = mesh.settings().agentRadius;
    if (shape == ObstacleShape::Box) {
        carved_ = mesh.addBox(now.center, now.halfExtents + Vec3(grow, 0, grow), now.yaw);
    } else {
        float radius = std::max(now.halfExtents.x, now.halfExtents.z) + grow;
        // The cylinder is placed by its base: a centre at height 1 with half height 1 starts at 0
        // and is 2 tall.
        carved_ = mesh.addCylinder(now.center - Vec3(0, now.halfExtents.y, 0), radius, now.halfExtents.y * 2);
    }
    // If the mesh had no room, `carved_` stays empty, so the next `sync` skips the comparison and
    // tries again.
    carvedAt_ = now;
    if (!carved_)
        world().log().errorOnce("navobstacle-full",
                                "nav mesh: too many carving obstacles; '" + gameObject().path() + "' is not carved");
}

}  // namespace platform::nav

namespace platform {
void FieldCodec<nav::ObstacleShape>::read(nav::ObstacleShape& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j == "box")
        v = nav::ObstacleShape::Box;
    else if (j == "capsule")
        v = nav::ObstacleShape::Capsule;
    else
        detail::wrongType(ctx, name, j);
}
}  // namespace platform
