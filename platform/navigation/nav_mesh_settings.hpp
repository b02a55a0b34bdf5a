#pragma once
#include "platform/navigation/bake_settings.hpp"
#include "platform/scene/component.hpp"

namespace platform::nav {

// The scene's nav-mesh bake settings, placed once per scene. A scene without one has no nav mesh.
class NavMeshSettings : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 48;

    BakeSettings bakeSettings() const {
        return {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight, tileSize};
    }
    std::optional<FieldProblem> checkFields() const override;
};

}  // namespace platform::nav
