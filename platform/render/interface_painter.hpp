#pragma once
#include <variant>
#include <vector>

#include "platform/render/gl_renderer.hpp"
#include "platform/ui/draw_list.hpp"

namespace platform {
class World;
}

namespace platform::render {

using ScreenItem = std::variant<ScreenQuad, ScreenText>;

// The interface's draw list in the renderer's terms: window pixels from the top left, pictures
// looked up by name among the textures (an unknown one draws as its plain colour, reported once).
std::vector<ScreenItem> interfaceItems(World& world, const ui::DrawList& list, Vec2 screenSize);

// Draws the items in order, runs of quads in one go.
void paintInterface(GlRenderer& renderer, const std::vector<ScreenItem>& items, int width, int height);

}  // namespace platform::render
