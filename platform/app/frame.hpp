#pragma once
#include <vector>

#include "platform/render/gl_renderer.hpp"

namespace platform {
class World;
}

namespace platform::app {

// One frame's picture, as every front end draws it: the scene through its cameras, the debug
// lines (when given) over it, then the interface on top.
void drawFrame(render::GlRenderer& renderer, World& world, int width, int height,
               const std::vector<render::DebugLine>* debugLines = nullptr);

}  // namespace platform::app
