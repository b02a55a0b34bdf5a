#include "player/movement_rules.hpp"

#include <gtest/gtest.h>

using fivedays::movement::bandFor;
using fivedays::movement::Landing;
using fivedays::movement::landingFor;
using fivedays::movement::Walk;

namespace {

struct BandCase {
    float x, y;
    Walk walk;
    float push, bobStanding, bobCrouched;
};

}  // namespace

TEST(MovementRules, stick_values_fall_in_their_speed_band_or_the_dead_zone) {
    const BandCase cases[] = {
        // the dead zone: sideways pushes up to 0.1 with a smaller forward part, and the stick at rest
        {0, 0, Walk::Stand, 0, 0, 0},
        {0.08f, 0.05f, Walk::Stand, 0, 0, 0},
        {-0.1f, 0.1f, Walk::Stand, 0, 0, 0},  // a tie goes sideways, and 0.1 is still dead
        // forward and back
        {0.02f, 0.05f, Walk::Forward, 0.05f, 0.4f, 0.4f},  // a creep at 0.05 x speed
        {0, -0.2f, Walk::Forward, 0.2f, 0.4f, 0.4f},       // a slight pull uses the forward speed
        {0, 0.39f, Walk::Forward, 0.39f, 0.4f, 0.4f},
        {0, 0.4f, Walk::Forward, 0.4f, 0.6f, 0.6f},  // a bound joins the stronger band
        {0.3f, 0.7f, Walk::Forward, 0.7f, 0.6f, 0.6f},
        {0, 0.8f, Walk::Forward, 0.8f, 0.9f, 0.6f},
        {0, 1.0f, Walk::Forward, 1.0f, 0.9f, 0.6f},  // the stick's full push
        {0, -0.3f, Walk::Backward, 0.3f, 0.6f, 0.5f},
        {0.1f, -1.0f, Walk::Backward, 1.0f, 0.6f, 0.5f},
        // sideways
        {0.11f, 0.05f, Walk::Sideways, 0.11f, 0.5f, 0.3f},
        {-0.4f, 0.1f, Walk::Sideways, 0.4f, 0.6f, 0.4f},
        {0.79f, -0.5f, Walk::Sideways, 0.79f, 0.6f, 0.4f},
        {-0.8f, 0, Walk::Sideways, 0.8f, 0.7f, 0.5f},
        {1.0f, 0, Walk::Sideways, 1.0f, 0.7f, 0.5f},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick (" << c.x << ", " << c.y << ")");
        const auto band = bandFor({c.x, c.y});
        EXPECT_EQ(band.walk, c.walk);
        EXPECT_FLOAT_EQ(band.push, c.push);
        EXPECT_FLOAT_EQ(band.headBobStanding, c.bobStanding);
        EXPECT_FLOAT_EQ(band.headBobCrouched, c.bobCrouched);
    }
}

TEST(MovementRules, landing_depends_on_the_time_in_the_air_with_exclusive_bounds) {
    constexpr float hurt = 0.55f, dead = 0.95f;
    const std::pair<float, Landing> cases[] = {
        {0, Landing::Silent},     {0.1f, Landing::Silent}, {0.12f, Landing::Soft}, {0.5f, Landing::Soft},
        {hurt, Landing::Silent},  {0.56f, Landing::Hard},  {0.9f, Landing::Hard},  {dead, Landing::Silent},
        {0.96f, Landing::Deadly}, {5.0f, Landing::Deadly},
    };
    for (auto [t, expected] : cases) EXPECT_EQ(landingFor(t, hurt, dead), expected) << "after " << t << " s";
}
