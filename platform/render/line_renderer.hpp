#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace platform::render {

// A strip of camera-facing segments through its positions (world space, or the object's space
// when useWorldSpace is false), its width and colour running from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);
    // Writes point `index`; an index past the end is ignored (as a count set too low would).
    void setPosition(int index, const Vec3& p);
    Vec3 getPosition(int index) const;
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(const Color& c) { startColor = endColor = c; }
    // The points in world space.
    std::vector<Vec3> worldPositions() const;
    // The same into `out`, whose storage is reused (for drawing every frame).
    void worldPositions(std::vector<Vec3>& out) const;

    void onEnable() override;
    void onDisable() override;
};

// The highlight around an object's meshes (its own and its children's); the enabled flag is the
// switch the game turns.
class Outline : public Component {
public:
    Color outlineColor{1, 0.85f, 0.2f, 1};
    float outlineWidth = 0.02f;  // world units

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform::render
