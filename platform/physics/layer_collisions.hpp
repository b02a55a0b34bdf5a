#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace platform::physics {

// A scene's collision matrix as data: each pair (x, y) of layers stops colliding when this
// component wakes (the player's mover wades through the moat's solid water, for instance).
// Queries are not affected.
class PhysicsLayerCollisions : public Component {
public:
    std::vector<Vec2> ignore;
    void awake() override;
};

}  // namespace platform::physics
