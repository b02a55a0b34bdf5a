/*
 * Exposes the bake settings to scene files and checks them field by field before a bake. The
 * checks run in order and the first problem is returned, so later ones may rely on the fields
 * already passed.
 */
#include "platform/navigation/nav_mesh_settings.hpp"

#include <string>

#include "platform/navigation/nav_mesh_builder.hpp"
#include "platform/scene/describe.hpp"

namespace platform::nav {
FIVEDAYS_DESCRIBE(NavMeshSettings, Component) {
    d.field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("maxClimb", &NavMeshSettings::maxClimb)
        .field("maxSlope", &NavMeshSettings::maxSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("tileSize", &NavMeshSettings::tileSize);
}
// The bake's own limits (nav_mesh_builder.cpp), said at load with the field they concern.
std::optional<Component::FieldProblem> NavMeshSettings::checkFields() const {
    // The lower bound is excluded and the upper included; NaN fails both comparisons and is
    // refused.
    auto within = [](float v, float above, float upTo) { return v > above && v <= upTo; };
    if (!within(cellSize, 0.01f, 2)) return FieldProblem{"cellSize", "must be above 0.01 and at most 2"};
    if (!within(cellHeight, 0.01f, 2)) return FieldProblem{"cellHeight", "must be above 0.01 and at most 2"};
    // Written as a negated range so that NaN is refused too, which `agentRadius < 0 || agentRadius
    // > 50` would let through.
    if (!(agentRadius >= 0 && agentRadius <= 50)) return FieldProblem{"agentRadius", "must be from 0 to 50"};
    if (!within(agentHeight, cellHeight, 100))
        return FieldProblem{"agentHeight", "must be above cellHeight and at most 100"};
    if (!(maxClimb >= 0 && maxClimb <= 100)) return FieldProblem{"maxClimb", "must be from 0 to 100"};
    if (!(maxSlope >= 0 && maxSlope < 90)) return FieldProblem{"maxSlope", "must be from 0 to below 90 degrees"};
    // The border lies on both sides of the tile, hence twice: a border of 6 cells leaves 255 - 12
    // = 243. Computed after the checks above, so it works from values already in range.
    const int largest = 255 - 2 * tileBorderCells(bakeSettings());
    if (tileSize < 8 || tileSize > largest)
        return FieldProblem{"tileSize", "must be from 8 to " + std::to_string(largest) +
                                            " cells (a tile and its border fit 255 cells)"};
    return std::nullopt;
}

}  // namespace platform::nav
