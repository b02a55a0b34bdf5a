/*
 * Rotation, angle and interpolation helpers whose edge cases return a usable value where plain
 * arithmetic would give NaN. Inputs to acos and asin are clamped, since rounding can push a cosine
 * just past 1, and near-zero lengths are caught before a division. Functions that step toward a
 * target land exactly on it once it is within reach, so callers can compare for equality.
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace platform::math {

namespace {
// fmod keeps the sign of its input, so -30 stays -30 and one turn is added to give 330.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quat fromEuler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    // The rightmost factor acts first. toEuler reads its matrix entries on the assumption of this
    // product order, so the two must change together.
    return qy * qx * qz;
}

Vec3 toEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row]
    float sinX = -m[2][1];
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Holds until pitch is within about 0.8 degrees of straight up or down; beyond that both atan2
    // arguments shrink toward zero and yaw and roll can't be told apart.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& fwd, const Vec3& upv) {
    if (glm::length(fwd) < 1e-6f) return identity();
    Vec3 f = glm::normalize(fwd);
    Vec3 u = upv;
    // An up vector that is zero or parallel to forward has no cross product to normalize, so
    // another is substituted. For forward (0,1,0) it is (0,0,-1), which gives right (1,0,0).
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, -1);
    Vec3 r = glm::normalize(glm::cross(u, f));
    Vec3 realUp = glm::cross(f, r);
    glm::mat3 m(r, realUp, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped to measure the
    // shorter way round.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float angleBetween(const Vec3& a, const Vec3& b) {
    float den = glm::length(a) * glm::length(b);
    if (den < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRadToDeg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle < 1e-6f) return to;
    // Slerp takes a fraction, not an angle: 30 degrees allowed out of 90 gives 1/3.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta) {
    float lenC = glm::length(current), lenT = glm::length(target);
    // A near-zero vector has no direction to turn, so the move is a straight line.
    if (lenC < 1e-6f || lenT < 1e-6f) return moveTowards(current, target, maxMagnitudeDelta);
    Vec3 a = current / lenC, b = target / lenT;
    float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    float newLen = moveTowards(lenC, lenT, maxMagnitudeDelta);
    if (angle < 1e-6f) return b * newLen;
    float t = std::min(1.0f, maxRadians / angle);
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis will do.
        axis = glm::cross(a, std::abs(a.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    }
    Vec3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
    return glm::normalize(dir) * newLen;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    // Floor rather than truncation makes negative input wrap upward: -30 with length 360 gives
    // 330.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, returned as -20.
    // Exactly 180 stays positive.
    return d > 180.0f ? d - 360.0f : d;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Vec3 normalizedOrZero(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}

float roundHalfToEven(float v) {
    // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

}  // namespace platform::math
