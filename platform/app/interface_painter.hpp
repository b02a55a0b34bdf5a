#pragma once
#include <optional>
#include <variant>
#include <vector>

#include "platform/render/gl_renderer.hpp"
#include "platform/ui/draw_list.hpp"

namespace platform {
class World;
}

namespace platform::app {

using ScreenItem = std::variant<render::ScreenQuad, render::ScreenText>;

// The interface's draw list in the renderer's terms: window pixels from the top left, pictures
// the widget's own, or else looked up by name among the textures (an unknown one draws as its
// plain colour, reported once). Written into `out`, whose storage is reused.
void interfaceItems(World& world, const ui::DrawList& list, Vec2 screenSize, std::vector<ScreenItem>& out);

// The last item that hides the whole screen: a quad over all of it, fully opaque (a plain colour,
// or a picture without any see-through pixel), drawn whole. Nothing under it can be seen.
std::optional<size_t> screenCover(const std::vector<ScreenItem>& items, int width, int height);

// Draws the items from `first` on in order, runs of quads in one go (gathered in `run`, whose
// storage is reused).
void paintInterface(render::GlRenderer& renderer, const std::vector<ScreenItem>& items, int width, int height,
                    size_t first, std::vector<render::ScreenQuad>& run);

}  // namespace platform::app
