/*
 * Keeps a line's points in a plain vector and converts them to world space when asked. While a
 * line or an outline is enabled it is listed with the world's RenderWorld: onEnable adds it and
 * onDisable takes it out. The describe blocks at the end give the fields their names.
 */
#include "platform/render/line_renderer.hpp"

#include "platform/render/render_world.hpp"
#include "platform/scene/describe.hpp"

namespace platform::render {

void LineRenderer::setPositionCount(int count) {
    // A negative count is clamped first, because casting -1 to size_t would ask for an enormous
    // vector.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    // An index outside the list reads as the zero vector.
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3(0);
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    std::vector<Vec3> out;
    worldPositions(out);
    return out;
}

void LineRenderer::worldPositions(std::vector<Vec3>& out) const {
    // Clearing keeps the vector's capacity, so a caller passing the same one each frame seldom
    // allocates.
    out.clear();
    if (useWorldSpace) {
        out.assign(positions.begin(), positions.end());
        return;
    }
    for (const auto& p : positions) out.push_back(transform().transformPoint(p));
}

void LineRenderer::onEnable() {
    world().system<RenderWorld>().add(*this);
}

void LineRenderer::onDisable() {
    world().system<RenderWorld>().remove(*this);
}

void Outline::onEnable() {
    world().system<RenderWorld>().add(*this);
}

void Outline::onDisable() {
    world().system<RenderWorld>().remove(*this);
}

FIVEDAYS_DESCRIBE(LineRenderer, Component) {
    d.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}
FIVEDAYS_DESCRIBE(Outline, Component) {
    d.field("outlineColor", &Outline::outlineColor).field("outlineWidth", &Outline::outlineWidth);
}

}  // namespace platform::render
