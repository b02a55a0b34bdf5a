/*
 * Hands each listed layer pair to the physics world on waking; fractions are cut to whole layer
 * numbers, and out-of-range layers have no effect.
 */
#include "platform/physics/layer_collisions.hpp"

#include "platform/physics/physics_world.hpp"
#include "platform/scene/describe.hpp"

namespace platform::physics {

void PhysicsLayerCollisions::awake() {
    for (const Vec2& pair : ignore)
        ignoreLayerCollision(world(), static_cast<int>(pair.x), static_cast<int>(pair.y), true);
}

FIVEDAYS_DESCRIBE(PhysicsLayerCollisions, Component) {
    d.field("ignore", &PhysicsLayerCollisions::ignore);
}

}  // namespace platform::physics
