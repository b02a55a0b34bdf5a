/*
 * Turns raw 32-bit engine draws into numbers and points. Calls share one engine, so adding,
 * dropping or reordering them changes the later results of a seeded run; an int range with hi <=
 * lo draws nothing.
 */
#include "platform/random/random.hpp"

#include <cmath>

namespace platform {

double Random::unit() {
    // 53 random bits from two draws
    std::uint64_t a = engine_() >> 5, b = engine_() >> 6;
    // a holds 27 bits and b 26, so the largest result is (2^53 - 1) / 2^53, just under 1.
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) / 9007199254740992.0;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(unit() * static_cast<double>(span)));
}

float Random::range(float lo, float hi) {
    // Both ends reachable: scale a 32-bit draw over [0, 2^32 - 1].
    double t = static_cast<double>(engine_()) / 4294967295.0;
    return static_cast<float>(lo + (hi - lo) * t);
}

Vec2 Random::insideUnitCircle() {
    double angle = unit() * 6.283185307179586;
    // The square root evens out the area: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the circle.
    double radius = std::sqrt(unit());
    return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

Vec3 Random::insideUnitSphere() {
    double z = unit() * 2.0 - 1.0;
    double angle = unit() * 6.283185307179586;
    double r = std::sqrt(1.0 - z * z);
    double radius = std::cbrt(unit());
    return {static_cast<float>(r * std::cos(angle) * radius), static_cast<float>(r * std::sin(angle) * radius),
            static_cast<float>(z * radius)};
}

}  // namespace platform
