#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/field_codec_fwd.hpp"

namespace platform::render {

enum class LightType { Point, Directional, Spot };

// A lamp. Point and spot lights fade to nothing at their range; a directional light shines along
// its object's forward direction everywhere. The scene's ambient light is in RenderSettings.
class Light : public Component {
public:
    LightType lightType = LightType::Point;  // not "type": that key names the component in scene files
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;  // full cone, degrees

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform::render

namespace platform {
template <>
struct FieldCodec<render::LightType> {
    static constexpr const char* name = "light type (\"Point\", \"Directional\", \"Spot\")";
    static void read(render::LightType& v, const nlohmann::json& j, LoadContext& ctx);
    static void remap(render::LightType&, const Remap&) {}
};
}  // namespace platform
