#pragma once
#include <filesystem>
#include <functional>
#include <ostream>

#include "platform/app/options.hpp"

namespace platform {
class World;
}

namespace platform::app {

// Front ends that can show a world (the window); the headless runner needs none.
using WindowFrontEnd = std::function<int(World&, const Options&)>;
void setWindowFrontEnd(WindowFrontEnd frontEnd);

std::filesystem::path assetFolder(const Options& o);
// A window needs a display: X11 or Wayland, or a video driver named on purpose in
// SDL_VIDEODRIVER (such as "offscreen" for pictures, or "kmsdrm" on a console).
bool displayNamed();
// The one line a run that needs a window prints when there is no display.
const char* noDisplayMessage();
// Runs the program as the command line asks; returns the process exit code.
int run(const Options& o);
// Prints every component type scene files may name, with its fields and methods (--list-components).
void listComponents(std::ostream& out);
// Steps a world headless for `frames` frames and prints a one-line summary.
int runHeadless(World& world, const Options& o);

}  // namespace platform::app
