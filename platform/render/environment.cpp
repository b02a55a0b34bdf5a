#include "platform/render/environment.hpp"

#include "platform/render/render_world.hpp"

namespace platform::render {

void RenderSettings::awake() {
    auto* rw = world().system<RenderWorld>();
    if (!rw) return;
    Environment& e = rw->environment();
    e.skyColor = skyColor;
    e.skybox = skybox.asset;
    e.fog = fog;
    e.fogColor = fogColor;
    e.fogStartDistance = fogStartDistance;
    e.fogEndDistance = fogEndDistance;
    e.ambientLight = ambientLight;
}

FIVEDAYS_REGISTER(RenderSettings)

}  // namespace platform::render
