#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/options.hpp"

namespace platform {
class World;
}

namespace platform::app {

// The SDL2 + OpenGL ES 3.0 front end: a window (full screen on a phone-shaped display, a
// resizable window on a desktop), touch, mouse and keyboard into the interface, sound from the
// audio mixer, and the scene and interface drawn each frame. With --screenshot it draws
// offscreen (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), steps the fixed
// frame time for --frames frames and writes the last one as a PNG.
int runWindow(World& world, const Options& options);

// Whether a display of this size is a phone's (portrait, or a long, narrow landscape).
bool phoneShapedDisplay(int width, int height);

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

// Milliseconds since the process started (the clock starts with the program's static setup).
double millisecondsSinceStart();

}  // namespace platform::app
