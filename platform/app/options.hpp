#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::app {

struct Options {
    bool headless = false;
    std::string scene;            // empty: the first scene of the build order
    std::optional<std::string> checkScene;
    std::optional<std::string> screenshot;
    int frames = -1;              // -1: run until quit
    std::uint32_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;
    std::string assetDir;
    std::string inputScript;
    int windowWidth = 1280;       // window, or screenshot, size in pixels
    int windowHeight = 720;
    bool navigationView = false;  // start with the nav-mesh debug view on (F4 toggles it)
    bool help = false;
    bool listComponents = false;
};

// Parses the command line; throws std::invalid_argument with a message on a bad option.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace platform::app
