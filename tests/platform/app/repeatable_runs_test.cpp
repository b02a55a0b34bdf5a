// Ten minutes of the game scene, played by the test bot round the house with whatever enemies
// the scene holds: the same binary, seed and input give the same trace line, state hash
// included, every 50 frames, twice in a row in one process and once more in another process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/run_trace.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "tests/support/player_bot.hpp"

namespace {

constexpr int kFrames = 36000;
constexpr int kEvery = 50;

// The whole run's trace, one line every kEvery frames.
std::string tenMinutesOfPlay() {
    platform::MemorySettings store;
    store.setInt("introOnOff", 1);
    platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 7});
    world.loadSceneNow("Scene");
    std::ostringstream trace;
    platform::app::RunTrace tracer(world, trace, kEvery);
    int done = 0;
    auto step = [&] { tracer.afterFrame(++done); };
    for (int i = 0; i < 60 * 17; ++i) {  // the first day hands the controls over
        world.frame(bots::PlayerBot::kFrame);
        step();
    }
    bots::PlayerBot bot(world);
    bot.afterFrame = step;
    const char* round[] = {"door1", "krollaNav7", "krollaNav12", "krollaNav4", "krollaNav6", "StartBed"};
    for (size_t i = 0; done < kFrames; ++i) {
        const float left = static_cast<float>(kFrames - done) * bots::PlayerBot::kFrame;
        bot.walkTo(round[i % std::size(round)], 3.0f, std::min(left, 60.0f));
    }
    return trace.str();
}

// A run in a child process, its trace coming back through a pipe.
struct ChildRun {
    pid_t pid = -1;
    int trace = -1;
};

ChildRun tenMinutesInAnotherProcess() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string trace = tenMinutesOfPlay();
        for (size_t at = 0; at < trace.size();) {
            ssize_t n = write(fds[1], trace.data() + at, trace.size() - at);
            if (n <= 0) _exit(1);
            at += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

std::string readAll(int fd) {
    std::string out;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    close(fd);
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Where two traces part: the first line that differs, both ways; empty when alike.
std::string difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            return "line " + std::to_string(i) + ":\n" + (i < a.size() ? a[i] : "(none)") + "\n" +
                   (i < b.size() ? b[i] : "(none)");
    return "";
}

TEST(RepeatableRuns, ten_minutes_of_play_trace_alike_twice_in_a_row_and_in_another_process) {
    const ChildRun child = tenMinutesInAnotherProcess();
    ASSERT_GT(child.pid, 0);
    const auto first = lines(tenMinutesOfPlay());
    const auto second = lines(tenMinutesOfPlay());
    const auto other = lines(readAll(child.trace));
    int status = 0;
    waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_EQ(first.size(), static_cast<size_t>(kFrames / kEvery));
    EXPECT_EQ(difference(first, second), "") << "twice in a row";
    EXPECT_EQ(difference(first, other), "") << "in two processes";
    // The bot really played: the player went places.
    const auto where = [&](size_t line) { return nlohmann::json::parse(first[line])["player"]["position"]; };
    EXPECT_NE(where(first.size() / 3), where(2 * first.size() / 3));
    EXPECT_FALSE(nlohmann::json::parse(first.back())["enemies"].empty());
}

}  // namespace
