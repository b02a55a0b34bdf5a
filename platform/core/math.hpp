#pragma once
// Vector and rotation conventions: +Y up, +Z forward, +X right; rotations as GLM quaternions;
// Euler angles in degrees applied Z, then X, then Y (roll, pitch, yaw), read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline Vec3 forward() {
    return {0, 0, 1};
}
inline Vec3 up() {
    return {0, 1, 0};
}
inline Vec3 right() {
    return {1, 0, 0};
}
inline Quat identity() {
    return Quat(1, 0, 0, 0);
}

Quat fromEuler(const Vec3& degrees);
Vec3 toEuler(const Quat& q);  // each component in [0, 360)
Quat lookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
Quat angleAxis(float degrees, const Vec3& axis);
float angleBetween(const Quat& a, const Quat& b);  // degrees
float angleBetween(const Vec3& a, const Vec3& b);  // degrees
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Turns `current` toward `target` by at most `maxRadians` and changes its length by at most
// `maxMagnitudeDelta`.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to 0..1
float inverseLerp(float a, float b, float v);
float deltaAngle(float a, float b);  // shortest signed difference in degrees
float repeat(float t, float length);
float clamp01(float v);
Vec3 normalizedOrZero(const Vec3& v);
float roundHalfToEven(float v);

}  // namespace math
}  // namespace platform
