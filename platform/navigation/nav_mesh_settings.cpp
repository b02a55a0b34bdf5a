#include "platform/navigation/nav_mesh_settings.hpp"

#include "platform/scene/describe.hpp"

namespace platform::nav {
FIVEDAYS_DESCRIBE(NavMeshSettings, Component) {
    d.field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("maxClimb", &NavMeshSettings::maxClimb)
        .field("maxSlope", &NavMeshSettings::maxSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("tileSize", &NavMeshSettings::tileSize);
}
}  // namespace platform::nav
