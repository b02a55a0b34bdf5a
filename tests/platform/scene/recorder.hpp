/*
 * Each overridden callback appends its label and its own name to one list shared by all recorders,
 * such as "r.awake", so the order of calls across several objects can be read from a single
 * sequence.
 */
#pragma once
// A behaviour that records the callbacks it receives, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/world.hpp"

namespace fixtures {

// One list for the whole program, since an inline function's static is shared between source
// files; entries stay until a caller clears them.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public platform::Behaviour {
public:
    std::string label = "r";
    int updates = 0;
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        ++updates;
        note("update");
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { journal().push_back(label + "." + what); }
};

}  // namespace fixtures
