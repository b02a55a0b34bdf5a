/*
 * Turns the interface's draw list into screen items and paints them in list order. interfaceItems
 * flips the coordinates, finds pictures and splits text anchors into two alignments. screenCover
 * then searches the result for an item that hides all before it, and paintInterface can start from
 * a given index, gathering neighbouring quads into one draw call.
 */
#include "platform/app/interface_painter.hpp"

#include "platform/render/texture.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/world.hpp"

namespace platform::app {

namespace {
using namespace platform::render;

// A failed load and a missing picture both end as null, each logged under a key holding the name,
// so a picture asked for every frame is not reported every frame.
const Texture* pictureNamed(World& world, std::string_view shown) {
    if (shown.empty()) return nullptr;
    const std::string name(shown);
    try {
        if (auto t = world.assets().get<Texture>(name)) return t.get();
    } catch (const std::exception& e) {
        world.log().errorOnce("ui-texture:" + name, "interface picture '" + name + "': " + e.what());
        return nullptr;
    }
    world.log().errorOnce("ui-texture:" + name, "interface picture '" + name + "' not found under assets/textures");
    return nullptr;
}

// Anchors count in rows of three: 5 gives 5 % 3 = 2, Right, here and 5 / 3 = 1, Center, in
// verticalOf.
TextAlign horizontalOf(ui::TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 1:
            return TextAlign::Center;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

TextAlign verticalOf(ui::TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 1:
            return TextAlign::Center;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

}  // namespace

void interfaceItems(World& world, const ui::DrawList& list, Vec2 screenSize, std::vector<ScreenItem>& out) {
    out.clear();
    // Interface rectangles measure y from the bottom. On a screen 600 high, y 100 and height 50
    // give a top of 450 and a bottom of 500.
    auto topLeft = [&](const ui::ScreenRect& r) {
        return std::pair{Vec2(r.x, screenSize.y - r.y - r.height), Vec2(r.x + r.width, screenSize.y - r.y)};
    };
    for (const auto& item : list) {
        if (const auto* q = std::get_if<ui::DrawQuad>(&item)) {
            auto [min, max] = topLeft(q->rect);
            const Texture* picture = q->picture ? q->picture : pictureNamed(world, q->texture);
            ScreenQuad s{
                min, max, q->color, picture, {q->uv.x, q->uv.y}, {q->uv.z, q->uv.w}, q->radial ? q->radialFill : 1.0f};
            out.emplace_back(s);
        } else if (const auto* t = std::get_if<ui::DrawText>(&item)) {
            auto [min, max] = topLeft(t->rect);
            out.emplace_back(ScreenText{t->text, min, max, t->fontSize, t->color, horizontalOf(t->alignment),
                                        verticalOf(t->alignment)});
        }
    }
}

std::optional<size_t> screenCover(const std::vector<ScreenItem>& items, int width, int height) {
    // Searched from the end, so the first match is the latest cover, the one that hides the most
    // items.
    for (size_t i = items.size(); i-- > 0;) {
        const auto* q = std::get_if<ScreenQuad>(&items[i]);
        if (!q || q->color.a < 1 || q->radialFill < 1 || (q->texture && !q->texture->opaque)) continue;
        if (q->min.x <= 0 && q->min.y <= 0 && q->max.x >= static_cast<float>(width) &&
            q->max.y >= static_cast<float>(height))
            return i;
    }
    return std::nullopt;
}

void paintInterface(GlRenderer& renderer, const std::vector<ScreenItem>& items, int width, int height, size_t first,
                    std::vector<ScreenQuad>& run) {
    run.clear();
    for (size_t i = first; i < items.size(); ++i) {
        const ScreenItem& item = items[i];
        if (const auto* q = std::get_if<ScreenQuad>(&item)) {
            run.push_back(*q);
            continue;
        }
        // Quads gathered so far must be drawn before the text, or they would land on top of it.
        // Two texts in a row pass an empty run here.
        renderer.drawQuads(run, width, height);
        run.clear();
        renderer.drawText(std::get<ScreenText>(item), width, height);
    }
    renderer.drawQuads(run, width, height);
}

}  // namespace platform::app
