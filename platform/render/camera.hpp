#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/field_codec_fwd.hpp"

namespace platform::render {

// What a camera does with the picture before drawing: the sky (texture or colour), a plain
// colour, only the depth (draws over the cameras before it), or nothing.
enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view from its object. Enabled cameras on active objects draw in ascending depth,
// so the one with the highest depth ends up on top.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // OpenGL-style matrices: the view looks down -Z of a right-handed eye space.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // (0,0) bottom left to (1,1) top right; z is the distance in front of the camera.
    Vec3 worldToViewportPoint(const Vec3& world, float aspect) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform::render

namespace platform {
// Written by name in scene data: "Skybox", "SolidColor", "Depth", "Nothing".
template <>
struct FieldCodec<render::ClearFlags> {
    static constexpr const char* name = "clear flags (\"Skybox\", \"SolidColor\", \"Depth\", \"Nothing\")";
    static void read(render::ClearFlags& v, const nlohmann::json& j, LoadContext& ctx);
    static void remap(render::ClearFlags&, const Remap&) {}
};
}  // namespace platform
