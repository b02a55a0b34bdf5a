/*
 * Checks two ways a run ends early: a stop signal ends a headless run before its next frame, and
 * an input script that cannot be read gives exit code 1 in every mode. The signal handlers and the
 * stop request belong to the whole process, so the fixture installs them before a test and undoes
 * both afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/app/runner.hpp"
#include "platform/app/stop_request.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::app;

namespace {

class StopSignals : public ::testing::Test {
protected:
    void SetUp() override { installStopHandlers(); }
    void TearDown() override {
        // A request left standing would stop headless runs in later tests of the same process.
        clearStopRequest();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
};

TEST_F(StopSignals, a_terminate_or_interrupt_stops_a_headless_run_before_its_next_frame) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        World world;
        Options o;
        o.frames = 2;
        runHeadless(world, o);
        const float ranFor = world.time().time();
        EXPECT_GT(ranFor, 0);
        // raise returns only after the handler has run, so the request can be read on the next
        // line.
        std::raise(signal);
        EXPECT_EQ(stopRequested(), signal);
        o.frames = 100000;
        runHeadless(world, o);
        EXPECT_EQ(world.time().time(), ranFor) << "no frame runs after the request";
        // Without this the second signal's two-frame run would stop at once and its clock would
        // stay at 0.
        clearStopRequest();
    }
}

TEST(InputScripts, a_script_that_cannot_be_used_is_an_error_in_every_mode) {
    struct Case {
        bool headless;
        bool screenshot;
        std::string script;
        int exitCode;
    };
    const std::string missing = (std::filesystem::temp_directory_path() / "fivedays-no-such-script.txt").string();
    const Case cases[] = {
        {true, false, missing, 1},                          // a missing script
        {true, false, std::string(FIVEDAYS_TEST_DATA), 1},  // a folder, not a script
        {false, true, missing, 1},
        {false, false, missing, 1},
    };
    for (const Case& c : cases) {
        Options o;
        o.headless = c.headless;
        if (c.screenshot) o.screenshot = "unused.png";
        o.inputScript = c.script;
        o.assetDir = std::string(FIVEDAYS_TEST_DATA) + "/../../assets";
        EXPECT_EQ(run(o), c.exitCode) << c.script;
    }
}

}  // namespace
