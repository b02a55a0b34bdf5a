/*
 * Keeps one program-wide list of debug views, in the order added.
 */
#include "platform/app/debug_views.hpp"

#include <algorithm>

namespace platform::app {

namespace {

// Built on first use, so static registrars can add views whatever order they run in.
std::vector<DebugView>& registry() {
    static std::vector<DebugView> views;
    return views;
}

}  // namespace

bool addDebugView(DebugView view) {
    if (findDebugView(view.name)) return false;
    registry().push_back(std::move(view));
    return true;
}

const std::vector<DebugView>& debugViews() {
    return registry();
}

// The pointer aims into the vector; a later addDebugView may invalidate it.
const DebugView* findDebugView(std::string_view name) {
    auto& views = registry();
    auto it = std::find_if(views.begin(), views.end(), [&](const DebugView& v) { return v.name == name; });
    return it == views.end() ? nullptr : &*it;
}

}  // namespace platform::app
