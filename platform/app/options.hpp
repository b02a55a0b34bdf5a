#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::app {

// The seed of runs that must repeat without being told one: headless runs, screenshots, tests.
inline constexpr std::uint32_t kFixedSeed = 1;

struct Options {
    bool headless = false;
    std::string scene;  // empty: the first scene of the build order
    std::optional<std::string> checkScene;
    std::optional<std::string> screenshot;
    int frames = -1;                    // -1: run until quit
    std::optional<std::uint32_t> seed;  // --seed; see launchSeed for a run without one
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;
    std::string assetDir;
    std::string inputScript;
    std::string record;                   // write the run's input as a script here
    std::optional<std::uint32_t> monkey;  // seed of the random player
    std::string trace;                    // write a JSON line of state here every traceEvery frames
    int traceEvery = 50;
    bool stateHash = false;    // print the state hash at the end of the run
    std::string stateListing;  // write each object's state hash here at the end of the run
    int windowWidth = 1280;    // window, or screenshot, size in pixels
    int windowHeight = 720;
    bool testAdverts = false;             // the local test advert service instead of the no-network one
    bool navigationView = false;          // start with the nav-mesh debug view on (F4 toggles it)
    std::vector<std::string> debugViews;  // the game's debug views to start with (--NAME-view)
    bool help = false;
    bool listComponents = false;
};

// Parses the command line; throws std::invalid_argument with a message on a bad option.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

// The seed a run starts from: --seed when given; else the fixed seed for headless runs and
// screenshots, which must repeat; else (a game in the window) `freshSeed()`, so that the enemies'
// start places and the object layout differ from one game to the next.
std::uint32_t launchSeed(const Options& o, std::uint32_t (*freshSeed)());
bool takesFreshSeed(const Options& o);

}  // namespace platform::app
