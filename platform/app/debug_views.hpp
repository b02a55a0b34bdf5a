#pragma once
// Debug views the game adds to the window: lines drawn over the scene (against its depth), shown
// and hidden with a key and switched on at start with --NAME-view. They are for whoever tunes a
// level; nothing a player does reaches them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_world.hpp"

namespace platform {
class World;
}

namespace platform::app {

struct DebugView {
    std::string name;                                             // --NAME-view
    std::string key;                                              // the window key that shows and hides it ("F5")
    std::string about;                                            // what it shows, for --help
    std::function<std::vector<render::DebugLine>(World&)> lines;  // asked every frame while shown
};

// Game code adds its views from a static registrar; a name given twice keeps the first.
bool addDebugView(DebugView view);
const std::vector<DebugView>& debugViews();
const DebugView* findDebugView(std::string_view name);

}  // namespace platform::app
