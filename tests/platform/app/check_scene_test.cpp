/*
 * Runs the scene check on small asset folders written for each case and compares the exit code.
 */
#include <gtest/gtest.h>

#include "platform/app/runner.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform::app;

namespace {

TEST(CheckScene, a_build_order_the_game_cannot_start_from_fails_the_check) {
    struct Case {
        const char* index;
        int exitCode;
    };
    const Case cases[] = {
        {R"({"scenes": ["T"]})", 0},
        {"", 1},
        {R"({"scenes": []})", 1},
        {R"({"scenes": [7]})", 1},
    };
    for (const Case& c : cases) {
        support::ScratchAssets assets("checkscene");
        assets.write("scenes/index.json", c.index);
        // The scene itself is valid in every case, so only the build order in index.json can
        // change the exit code.
        assets.write("scenes/T.json", R"({"objects": [{"name": "o"}]})");
        assets.write("assets.json", R"({"assets": []})");
        Options o;
        o.checkScene = "T";
        o.assetDir = assets.root().string();
        EXPECT_EQ(run(o), c.exitCode) << c.index;
    }
}

}  // namespace
