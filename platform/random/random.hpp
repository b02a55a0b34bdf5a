#pragma once
#include <cstdint>
#include <random>

#include "platform/core/math.hpp"

namespace platform {

// The one engine generator. Seeded, its sequence is the same on every machine (the distributions
// are computed here, not left to the standard library's implementation).
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }

    int range(int minInclusive, int maxExclusive);        // [a, b); returns a when b <= a
    float range(float minInclusive, float maxInclusive);  // [a, b]
    float value() { return range(0.0f, 1.0f); }           // [0, 1]
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();

private:
    double unit();  // [0, 1)
    std::mt19937 engine_;
};

}  // namespace platform
