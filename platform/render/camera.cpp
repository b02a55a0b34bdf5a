/*
 * Builds a camera's matrices from its transform and lens fields, maps world points to the viewport
 * with them, and reads the camera from scene data. Nothing is cached, so a moved camera or an
 * edited field counts from the next call. Enabling and disabling add and remove the camera in the
 * world's RenderWorld.
 */
#include "platform/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/render_world.hpp"
#include "platform/scene/describe.hpp"

namespace platform::render {

Mat4 Camera::viewMatrix() const {
    // The world is left-handed (+Z forward); eye space is right-handed and looks down -Z, so
    // the camera's frame is mirrored in Z on the way in.
    Mat4 cameraToWorld = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // The mirror applies after the inverse: a point 5 ahead has z = 5 in the camera's frame and -5
    // in eye space. The object's scale is left out of the matrix.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * math::kDegToRad, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world, float aspect) const {
    Vec4 eye = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix(aspect) * eye;
    if (clip.w == 0) return {0.5f, 0.5f, 0};
    // Here w equals -eye.z. Behind the camera it is negative, which flips x and y, so callers must
    // check that the returned z is positive.
    Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

void Camera::onEnable() {
    world().system<RenderWorld>().add(*this);
}

void Camera::onDisable() {
    world().system<RenderWorld>().remove(*this);
}

FIVEDAYS_DESCRIBE(Camera, Component) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace platform::render

namespace platform {

void FieldCodec<render::ClearFlags>::read(render::ClearFlags& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) detail::wrongType(ctx, name, j);
    auto s = j.get<std::string>();
    if (s == "Skybox")
        v = render::ClearFlags::Skybox;
    else if (s == "SolidColor")
        v = render::ClearFlags::SolidColor;
    else if (s == "Depth")
        v = render::ClearFlags::Depth;
    else if (s == "Nothing")
        v = render::ClearFlags::Nothing;
    else
        ctx.fail("unknown clear flags '" + s + "' (expected " + name + ")");
}

}  // namespace platform
