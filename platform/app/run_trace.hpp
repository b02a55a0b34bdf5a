#pragma once
// The state trace of a run (--trace FILE --trace-every N): one JSON object per line every N
// frames, for players who report a bug and for whoever tunes the level. The engine writes the
// frame, the game time, the scene, the tags that changed since the last line (door states live
// in tags) and the state hash; the game adds what it knows through probes (the day, the player,
// the item in hand, the enemies).
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>

namespace platform {
class World;
}

namespace platform::app {

// Adds fields to a trace line. Probes register at static start-up (see addTraceProbe) and write
// only keys of their own; a probe that finds nothing to say writes nothing.
using TraceProbe = std::function<void(World& world, nlohmann::json& line)>;
// Returns true, so that a game file can register with `const bool registered = addTraceProbe(...)`.
bool addTraceProbe(TraceProbe probe);

class RunTrace {
public:
    RunTrace(World& world, std::ostream& out, int every) : world_(world), out_(out), every_(every) {}
    // After `framesDone` frames: writes a line when it is a multiple of the interval.
    void afterFrame(int framesDone);
    // The line that afterFrame writes, without its newline.
    std::string line(int framesDone);

private:
    World& world_;
    std::ostream& out_;
    int every_;
    std::map<std::string, std::string> tags_;  // object path -> tag at the last line
};

}  // namespace platform::app
