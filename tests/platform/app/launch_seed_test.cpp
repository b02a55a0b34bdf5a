/*
 * Checks which seed a launch uses for a given command line: a fresh one for a plain window, the
 * fixed one for headless, screenshot and scene-check runs, and the given number whenever --seed is
 * present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/options.hpp"

using platform::app::launchSeed;
using platform::app::parseOptions;

namespace {

// A known value in place of a random source, so a case can tell exactly whether launchSeed asked
// for it.
std::uint32_t freshSeed() {
    return 987654321;
}

TEST(LaunchSeed, a_game_in_the_window_takes_a_fresh_seed_and_every_repeatable_run_the_fixed_one) {
    struct Case {
        std::vector<std::string> args;
        std::uint32_t seed;
        bool fresh;
    };
    const Case cases[] = {
        {{}, 987654321, true},  // a window: a new game each launch
        {{"--scene", "Scene"}, 987654321, true},
        {{"--seed", "42"}, 42, false},
        {{"--headless"}, platform::app::kFixedSeed, false},
        {{"--headless", "--seed", "7"}, 7, false},
        {{"--screenshot", "shot.png"}, platform::app::kFixedSeed, false},
        {{"--check-scene", "Scene"}, platform::app::kFixedSeed, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        auto options = parseOptions(c.args);
        EXPECT_EQ(launchSeed(options, freshSeed), c.seed);
        EXPECT_EQ(platform::app::takesFreshSeed(options), c.fresh);
    }
}

}  // namespace
