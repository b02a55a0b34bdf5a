#pragma once
#include <memory>

#include "platform/render/material.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::render {

// The scene-wide look: sky, fog and ambient light. Game code changes it at run time through
// world.system<RenderWorld>().environment(); a scene sets its starting values with one
// RenderSettings component.
struct Environment {
    Color skyColor{0.19f, 0.30f, 0.47f, 1};
    std::shared_ptr<const Material> skybox;  // its main texture is wrapped around the camera
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;  // linear fog, full at this distance
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

// The scene's starting Environment; applied when the component wakes (one per scene).
class RenderSettings : public Component {
public:
    Color skyColor{0.19f, 0.30f, 0.47f, 1};
    AssetRef<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};

    void awake() override;
};

}  // namespace platform::render
