#pragma once
#include <optional>

#include "platform/navigation/nav_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/field_codec_fwd.hpp"

namespace platform::nav {

class NavMesh;

enum class ObstacleShape { Box, Capsule };

// A door's swing area and the like: while carving (and live) it cuts its footprint out of the nav
// mesh, and agents plan around the hole. Box: `size` is the full box in the object's space, turned
// with the object's heading. Capsule: an upright cylinder of height size.y and diameter
// max(size.x, size.z). A carving obstacle that moves more than 0.1 is carved again where it is.
// Without carving it has no effect on agents.
class NavMeshObstacle : public Component {
public:
    ObstacleShape shape = ObstacleShape::Box;
    Vec3 center{0};
    Vec3 size{1};
    bool carving = false;

    // Whether its hole is in the mesh now (carving, live, and the mesh has room for it).
    bool isCarved() const { return carved_.has_value(); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    struct Footprint {
        Vec3 center{0};
        Vec3 halfExtents{0};
        float yaw = 0;
    };
    Footprint footprint() const;
    void sync(NavMesh& mesh);  // carve, move or lift the hole to match the component
    void lift(NavMesh& mesh);
    void forget() { carved_.reset(); }  // the mesh it was carved in is gone

    std::optional<ObstacleRef> carved_;
    Footprint carvedAt_;
};

}  // namespace platform::nav

namespace platform {
// Scene files write the shape as "box" or "capsule".
template <>
struct FieldCodec<nav::ObstacleShape> {
    static constexpr const char* name = "\"box\" or \"capsule\"";
    static void read(nav::ObstacleShape& v, const nlohmann::json& j, LoadContext& ctx);
    static void remap(nav::ObstacleShape&, const Remap&) {}
};
}  // namespace platform
