/*
 * Registers a light with its world's RenderWorld while it is enabled, and describes its fields so
 * they can be filled from JSON.
 */
#include "platform/render/light.hpp"

#include <nlohmann/json.hpp>

#include "platform/render/render_world.hpp"
#include "platform/scene/describe.hpp"

namespace platform::render {

void Light::onEnable() {
    world().system<RenderWorld>().add(*this);
}

void Light::onDisable() {
    world().system<RenderWorld>().remove(*this);
}

// The quoted names are data keys: a C++ member can be renamed freely, but changing a string breaks
// scenes already using it.
FIVEDAYS_DESCRIBE(Light, Component) {
    d.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

}  // namespace platform::render

namespace platform {

// Matching is exact, so "point" in lower case reaches ctx.fail, and v is not assigned on that
// path.
void FieldCodec<render::LightType>::read(render::LightType& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) detail::wrongType(ctx, name, j);
    auto s = j.get<std::string>();
    if (s == "Point")
        v = render::LightType::Point;
    else if (s == "Directional")
        v = render::LightType::Directional;
    else if (s == "Spot")
        v = render::LightType::Spot;
    else
        ctx.fail("unknown light type '" + s + "' (expected " + name + ")");
}

}  // namespace platform
