#pragma once
// What every front end does around its frames, so that a run is the same with or without
// drawing: the desktop controls (assets/input/desktop.json) take the input of the frame (the
// window's events, the --input script, the --monkey player), --record writes it down, and after
// the frame the --trace line follows. The window and --headless use it alike.
#include <fstream>
#include <memory>
#include <optional>

#include "platform/app/monkey.hpp"
#include "platform/app/options.hpp"
#include "platform/app/run_trace.hpp"
#include "platform/app/window_input.hpp"

namespace platform::app {

class RunSession {
public:
    // Throws std::runtime_error naming the file when a script cannot be read or a record or
    // trace file cannot be written.
    RunSession(World& world, const Options& options);

    DesktopControls& controls() { return controls_; }
    // Starts frame `frame` (from 0): input from here on belongs to it.
    void startFrame(int frame);
    // The script's and the monkey's input of the frame, after the window's own events.
    void applyInput(int frame);
    // After `framesDone` frames have run.
    void endFrame(int framesDone);
    // Prints the state hash when asked for (--state-hash).
    void finish();

private:
    World& world_;
    const Options& options_;
    DesktopControls controls_;
    ScriptedInput script_;
    std::optional<Monkey> monkey_;
    std::ofstream recordFile_;
    std::ofstream traceFile_;
    std::optional<RunTrace> trace_;
};

}  // namespace platform::app
