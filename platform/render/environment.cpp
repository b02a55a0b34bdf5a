/*
 * Copies the look stored on a RenderSettings component into the render world's Environment when
 * the component wakes, and registers the same fields by name.
 */
#include "platform/render/environment.hpp"

#include "platform/render/render_world.hpp"
#include "platform/scene/describe.hpp"

namespace platform::render {

// The values are copied, so changing the component afterwards leaves the Environment alone until
// awake runs again.
void RenderSettings::awake() {
    Environment& e = world().system<RenderWorld>().environment();
    e.skyColor = skyColor;
    e.skybox = skybox.asset;
    e.fog = fog;
    e.fogColor = fogColor;
    e.fogStartDistance = fogStartDistance;
    e.fogEndDistance = fogEndDistance;
    e.ambientLight = ambientLight;
}

FIVEDAYS_DESCRIBE(RenderSettings, Component) {
    d.field("skyColor", &RenderSettings::skyColor)
        .field("skybox", &RenderSettings::skybox)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("ambientLight", &RenderSettings::ambientLight);
}

}  // namespace platform::render
