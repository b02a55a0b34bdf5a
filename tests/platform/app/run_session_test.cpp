// Whole runs of the program: scripted input is the same with or without drawing, a recorded run
// replays to the same state, and the trace says what the state hash says.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "platform/store/settings.hpp"

namespace {

namespace fs = std::filesystem;

class WholeRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fivedays-runs-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file(const std::string& name) const { return dir / name; }
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

    // Runs the game with these options (drawn offscreen when they ask for a screenshot) and
    // returns what it printed; the exit code must be 0. Each run has a store of its own, as on a
    // fresh install with the intro off (a game keeps its object layout in the store).
    std::string run(const std::string& options) {
        const fs::path data = dir / ("data" + std::to_string(++runs));
        {
            platform::SqliteSettings store(data);
            store.setInt("introOnOff", 1);
        }
        std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" + std::string(FIVEDAYS_BINARY) +
                              "' --data-dir '" + data.string() + "' " + options + " 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
        int status = pclose(pipe.release());
        EXPECT_EQ(status, 0) << command << "\n" << out;
        return out;
    }
    static std::string stateHash(const std::string& output) {
        std::smatch m;
        if (!std::regex_search(output, m, std::regex("state hash ([0-9a-f]{16})"))) return "none: " + output;
        return m[1];
    }

    fs::path dir;
    int runs = 0;
};

// The first day hands the controls over at about 16 s: the player then walks forward while
// turning right, and crouches.
const char* const kWalk =
    "1000 key W down\n1010 look 40 0\n1011 look 40 0\n1012 look release\n1060 key W up\n"
    "1065 key C down\n1067 key C up\n";

TEST_F(WholeRuns, a_script_plays_the_same_game_headless_as_in_the_window) {
    write("walk.txt", kWalk);
    const std::string common = " --scene Scene --frames 1080 --seed 3 --size 64x36 --state-hash";
    const std::string windowed = stateHash(
        run("--screenshot '" + file("shot.png").string() + "' --input '" + file("walk.txt").string() + "'" + common));
    const std::string headless = stateHash(run("--headless --input '" + file("walk.txt").string() + "'" + common));
    const std::string still = stateHash(run("--headless" + common));
    EXPECT_EQ(headless, windowed);
    EXPECT_NE(headless, still) << "the script moved nothing";
}

TEST_F(WholeRuns, a_run_recorded_in_the_window_replays_headless_to_the_same_state) {
    const std::string common = " --scene Scene --frames 1200 --seed 4 --size 64x36 --state-hash";
    const std::string recorded =
        stateHash(run("--screenshot '" + file("shot.png").string() + "' --monkey 21 --record '" +
                      file("monkey.txt").string() + "'" + common));
    const std::string replayed = stateHash(run("--headless --input '" + file("monkey.txt").string() + "'" + common));
    const std::string still = stateHash(run("--headless" + common));
    EXPECT_EQ(replayed, recorded);
    EXPECT_NE(replayed, still) << "the recorded input moved nothing";
    std::ifstream in(file("monkey.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" key "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(" mouse down "), std::string::npos) << text.str();
}

TEST_F(WholeRuns, the_trace_has_a_line_every_n_frames_ending_on_the_final_state_hash) {
    write("walk.txt", kWalk);
    const std::string out = run("--headless --scene Scene --frames 1080 --trace-every 270 --state-hash --trace '" +
                                file("trace.jsonl").string() + "' --input '" + file("walk.txt").string() + "'");
    std::ifstream in(file("trace.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        SCOPED_TRACE(l.dump());
        EXPECT_EQ(l["frame"], 270 * static_cast<int>(i + 1));
        EXPECT_NEAR(l["time"].get<double>(), (i + 1) * 4.5, 1e-3);
        EXPECT_EQ(l["scene"], "Scene");
        EXPECT_TRUE(l.contains("day"));
        for (const char* key : {"position", "heading", "tilt", "grounded", "caught", "hiding"})
            EXPECT_TRUE(l["player"].contains(key)) << key;
        EXPECT_TRUE(l["enemies"].is_array());
        EXPECT_FALSE(l["enemies"].empty());
        EXPECT_TRUE(l["tags"].is_object());
        EXPECT_EQ(l["hash"].get<std::string>().size(), 16u);
    }
    EXPECT_NE(lines[2]["player"]["position"], lines[3]["player"]["position"]) << "the player walked after frame 1000";
    EXPECT_EQ(lines.back()["hash"], stateHash(out));
}

}  // namespace
