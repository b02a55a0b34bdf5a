// tools/soak.sh against stand-ins for the game that misbehave in each way it must catch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // The raw value from pclose, a wait status and not the exit code: on Linux, exit 1 reads as
    // 256. Compare it with 0 only.
    int status;
    std::string output;
};

// Runs the soak for one day with `body` as the game (a shell script that gets the game's options).
Outcome soakWith(const std::string& body) {
    // The name holds only the process id, so calls in one process share the folder and must not
    // overlap.
    const fs::path dir = fs::temp_directory_path() / ("fivedays-soak-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path game = dir / "game.sh";
    {
        // The inner block closes the stream, so the script is fully written before it is run.
        std::ofstream out(game);
        // The loop shifts through the options and keeps the word after --trace, so `body` can
        // append its frame lines to $trace.
        out << "#!/bin/sh\n"
               "while [ $# -gt 0 ]; do [ \"$1\" = --trace ] && trace=$2; shift; done\n"
            << body << "\n";
    }
    fs::permissions(game, fs::perms::owner_all);
    const std::string command = "SOAK_BINARY='" + game.string() +
                                "' SOAK_SEED=41 SOAK_DAY_FRAMES=60 SOAK_HANG_SECONDS=5 '" +
                                std::string(FIVEDAYS_TEST_DATA) + "/../../tools/soak.sh' 1 2>&1";
    // The deleter closes the pipe if appending throws. On the normal path release() hands it over,
    // so it is closed once and its status kept.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Outcome o{0, ""};
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) o.output.append(buffer, n);
    o.status = pclose(pipe.release());
    fs::remove_all(dir);
    return o;
}

TEST(Soak, each_kind_of_failure_fails_the_day_with_its_seed_and_replay_command) {
    struct Case {
        const char* what;
        const char* game;
        const char* reason;
    };
    // Each game fails in one way, and `reason` must directly follow "failed: ". The address
    // sanitizer case also exits with 1, so the report has to win over the exit code. In the hang,
    // exec puts sleep in the shell's own process, and its 60 s far outlast the 5 s limit.
    const Case cases[] = {
        {"an error in the log", "echo line >> \"$trace\"; echo 'fivedays: error in Door.update: boom' >&2",
         "error in the log"},
        {"a null reference", "echo line >> \"$trace\"; echo \"fivedays: null reference in 'a' B.update\" >&2",
         "error in the log"},
        {"a crash", "echo line >> \"$trace\"; kill -SEGV $$", "exit code"},
        {"a failed run", "echo line >> \"$trace\"; exit 3", "exit code 3"},
        {"an undefined behaviour report", "echo line >> \"$trace\"; echo 'x.cpp:3:1: runtime error: overflow' >&2",
         "sanitizer report"},
        {"an address sanitizer report", "echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; exit 1",
         "sanitizer report"},
        {"a hang", "echo line >> \"$trace\"; exec sleep 60", "hang: no frame for 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = soakWith(c.game);
        EXPECT_NE(o.status, 0) << o.output;
        EXPECT_NE(o.output.find(std::string("(seed 41) failed: ") + c.reason), std::string::npos) << o.output;
        EXPECT_NE(o.output.find("replay: "), std::string::npos) << o.output;
        EXPECT_NE(o.output.find("--monkey 41"), std::string::npos) << o.output;
    }
}

TEST(Soak, a_clean_day_passes_and_reports_its_frame_rate) {
    // Three trace lines and a harmless message on stderr: output there alone must not fail the
    // day.
    const Outcome o = soakWith("for i in 1 2 3; do echo line >> \"$trace\"; done; echo 'fivedays: no sound' >&2");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("day 1 of 1, seed 41"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("frames/s"), std::string::npos) << o.output;
}

}  // namespace
