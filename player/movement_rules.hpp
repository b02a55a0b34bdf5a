#pragma once
// The pure rules of walking: which speed band a stick value falls in, and what kind of landing a
// time in the air gives. FPSControllerNEW applies them every physics step; tests read them as
// tables.
#include "platform/core/math.hpp"

namespace fivedays::movement {

enum class Walk { Stand, Forward, Backward, Sideways };

struct StickBand {
    Walk walk = Walk::Stand;
    float push = 0;             // abs(y) forward and back, abs(x) sideways; the speed's factor
    float headBobStanding = 0;  // playing speed of the head-bob clips
    float headBobCrouched = 0;
};

// The band a stick value walks in. A push along y wins when abs(y) > abs(x); sideways pushes up
// to 0.1 are the dead zone. A value exactly on a bound between two bands joins the band of the
// stronger push (0.4 walks as 0.4..0.8, 0.8 and 1.0 as 0.8..1.0, -0.3 walks back), so every
// value outside the dead zone walks.
StickBand bandFor(platform::Vec2 stick);

enum class Landing { Silent, Soft, Hard, Deadly };

// Landings by seconds in the air: 0.1 up to fallHurtBad soft, fallHurtBad to fallDead hard, above
// fallDead deadly, all bounds exclusive: a fall of exactly fallHurtBad or fallDead, or of 0.1 s
// or less, lands silently.
Landing landingFor(float timeInAir, float fallHurtBad, float fallDead);

}  // namespace fivedays::movement
