#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.hpp"
#include "platform/render/render_world.hpp"

namespace platform::render {

class FontAtlas;

// A textured, coloured rectangle in screen pixels (origin top left), for the interface.
struct ScreenQuad {
    Vec2 min{0};
    Vec2 max{0};
    Color color{};
    const Texture* texture = nullptr;  // null: plain colour
    Vec2 uvMin{0, 0};                  // v up: uvMin is the bottom left of the picture
    Vec2 uvMax{1, 1};
    // Below 1: only this share of the rectangle, clockwise from the top (radial fill).
    float radialFill = 1;
};

enum class TextAlign { Left, Center, Right };

// A line (or lines, split at '\n') of text in a screen rectangle. The text is viewed, not held:
// it must outlive the drawing (the interface's own strings do, for the frame).
struct ScreenText {
    std::string_view text;
    Vec2 min{0};
    Vec2 max{0};
    float size = 24;  // pixel height of a line
    Color color{};
    TextAlign horizontal = TextAlign::Left;
    TextAlign vertical = TextAlign::Left;  // Left = top, Center, Right = bottom
};

struct FrameStats {
    size_t drawCalls = 0;
    size_t visibleRenderers = 0;
    size_t culledRenderers = 0;
    size_t triangles = 0;
};

// The OpenGL ES 3.0 forward renderer: sky, opaque batches (instanced), outlines, blended
// surfaces from far to near, particles, lines and debug lines, then the interface on top.
// Needs a current GL context; owns every GL object it makes.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the scene through the enabled cameras whose pictures can be seen (lowest depth
    // first; see RenderWorld::camerasSeen) into the current framebuffer of `width` x `height`
    // pixels. With no camera the screen is cleared black.
    void drawScene(RenderWorld& world, int width, int height);
    // Clears the screen (below an opaque interface graphic over all of it, nothing is drawn).
    void clearScreen(int width, int height, const Color& color = {0, 0, 0, 1});
    // Debug views drawn over the scene in the view of the top camera.
    void drawDebugLines(RenderWorld& world, const std::vector<DebugLine>& lines, int width, int height);
    // Interface: quads and text in pixels, in order (later ones on top).
    void drawQuads(const std::vector<ScreenQuad>& quads, int width, int height);
    void drawText(const ScreenText& text, int width, int height);
    FontAtlas& font();

    const FrameStats& stats() const { return stats_; }
    // Waits until everything drawn so far is really drawn.
    void finish() const;
    // The current framebuffer as RGBA rows, top row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
};

}  // namespace platform::render
