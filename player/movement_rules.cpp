/*
 * Sorts a stick value into a walk with its push and head-bob speeds, and a time in the air into a
 * landing, keeping no state between calls.
 */
#include "player/movement_rules.hpp"

#include <cmath>

namespace fivedays::movement {

namespace {
constexpr float kDeadZone = 0.1f;
constexpr float kBackBound = -0.3f;
constexpr float kMidBound = 0.4f;
constexpr float kFastBound = 0.8f;
}  // namespace

StickBand bandFor(platform::Vec2 stick) {
    const float ax = std::abs(stick.x), ay = std::abs(stick.y);
    if (ay > ax) {
        if (stick.y <= kBackBound) return {Walk::Backward, ay, 0.6f, 0.5f};
        if (stick.y < kMidBound) return {Walk::Forward, ay, 0.4f, 0.4f};
        if (stick.y < kFastBound) return {Walk::Forward, ay, 0.6f, 0.6f};
        return {Walk::Forward, ay, 0.9f, 0.6f};
    }
    // Here ax is at least ay, so a small ax means a small push both ways: (0.1, 0.05) returns the
    // default band, standing with push 0.
    if (ax <= kDeadZone) return {};
    if (ax < kMidBound) return {Walk::Sideways, ax, 0.5f, 0.3f};
    if (ax < kFastBound) return {Walk::Sideways, ax, 0.6f, 0.4f};
    return {Walk::Sideways, ax, 0.7f, 0.5f};
}

// With bounds 0.55 and 0.95, 0.3 s is soft, 0.7 s hard and 1.0 s deadly.
Landing landingFor(float t, float fallHurtBad, float fallDead) {
    if (t > fallHurtBad && t < fallDead) return Landing::Hard;
    if (t > fallDead) return Landing::Deadly;
    if (t > 0.1f && t < fallHurtBad) return Landing::Soft;
    return Landing::Silent;
}

}  // namespace fivedays::movement
