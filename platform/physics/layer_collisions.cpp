#include "platform/physics/layer_collisions.hpp"

#include "platform/physics/physics_world.hpp"

namespace platform::physics {

void PhysicsLayerCollisions::awake() {
    for (const Vec2& pair : ignore)
        ignoreLayerCollision(world(), static_cast<int>(pair.x), static_cast<int>(pair.y), true);
}

FIVEDAYS_REGISTER(PhysicsLayerCollisions)

}  // namespace platform::physics
