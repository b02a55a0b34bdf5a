/*
 * Builds a JSON line of game state at a set interval. `line` replaces the remembered tags with the
 * present ones, so a direct call to it also moves the point that the next line compares with.
 */
#include "platform/app/run_trace.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/game_object.hpp"
#include "platform/scene/state_hash.hpp"
#include "platform/scene/world.hpp"

namespace platform::app {

namespace {
std::vector<TraceProbe>& probes() {
    // Built on first use, so a probe registered by another file's static initialiser finds the
    // list ready.
    static std::vector<TraceProbe> list;
    return list;
}

void collectTags(const GameObject& obj, const std::string& parentPath, std::map<std::string, std::string>& out) {
    std::string path = parentPath.empty() ? obj.name() : parentPath + "/" + obj.name();
    for (const Transform* child : obj.transform().children()) collectTags(child->gameObject(), path, out);
    // Comes after the children, which still need the path that is moved away here.
    out[std::move(path)] = obj.tag();
}
}  // namespace

bool addTraceProbe(TraceProbe probe) {
    probes().push_back(std::move(probe));
    return true;
}

std::string RunTrace::line(int framesDone) {
    nlohmann::json j;
    j["frame"] = framesDone;
    j["time"] = world_.time().time();
    j["scene"] = world_.sceneName();
    for (const TraceProbe& probe : probes()) probe(world_, j);

    std::map<std::string, std::string> now;
    for (const GameObject* root : world_.roots())
        if (!root->isTemplate()) collectTags(*root, "", now);
    // The first line only takes note; after a scene change every object is new and says nothing.
    nlohmann::json changed = nlohmann::json::object();
    // A tag that went from "shut" to "open" is listed as "open"; a path missing from either map is
    // skipped.
    if (!tags_.empty())
        for (const auto& [path, tag] : now)
            if (auto old = tags_.find(path); old != tags_.end() && old->second != tag) changed[path] = tag;
    j["tags"] = std::move(changed);
    tags_ = std::move(now);
    j["hash"] = hashText(stateHash(world_));
    return j.dump();
}

void RunTrace::afterFrame(int framesDone) {
    // Flushed so that finished lines survive a crash.
    if (every_ > 0 && framesDone % every_ == 0) out_ << line(framesDone) << '\n' << std::flush;
}

}  // namespace platform::app
