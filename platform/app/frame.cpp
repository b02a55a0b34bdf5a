#include "platform/app/frame.hpp"

#include "platform/app/interface_painter.hpp"
#include "platform/render/render_world.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::app {

using render::DebugLine;
using render::GlRenderer;
using render::RenderWorld;
using render::ScreenQuad;

void FramePainter::draw(GlRenderer& renderer, World& world, int width, int height,
                        const std::vector<DebugLine>* debugLines) {
    auto& rw = world.system<RenderWorld>();
    auto& ui = world.system<ui::UiSystem>();
    std::vector<ScreenItem>& items = items_;
    interfaceItems(world, ui.drawList(), ui.screenSize(), items);
    // Under a graphic that hides the whole screen (a fade to black) nothing is shaded.
    std::optional<size_t> cover = screenCover(items, width, height);
    size_t first = 0;
    if (!cover) {
        renderer.drawScene(rw, width, height);
        if (debugLines) renderer.drawDebugLines(rw, *debugLines, width, height);
    } else if (const auto& q = std::get<ScreenQuad>(items[*cover]); !q.texture) {
        renderer.clearScreen(width, height, q.color);  // a plain cover is the clear colour itself
        first = *cover + 1;
    } else {
        renderer.clearScreen(width, height);
        first = *cover;
    }
    paintInterface(renderer, items, width, height, first, run_);
}

}  // namespace platform::app
