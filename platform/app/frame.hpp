#pragma once
#include <vector>

#include "platform/app/interface_painter.hpp"
#include "platform/render/gl_renderer.hpp"

namespace platform {
class World;
}

namespace platform::app {

// One frame's picture, as every front end draws it: the scene through its cameras, the debug
// lines (when given) over it, then the interface on top. Keeps what it gathers between frames,
// so a steady frame allocates nothing.
class FramePainter {
public:
    void draw(render::GlRenderer& renderer, World& world, int width, int height,
              const std::vector<render::DebugLine>* debugLines = nullptr);

private:
    std::vector<ScreenItem> items_;
    std::vector<render::ScreenQuad> run_;
};

}  // namespace platform::app
