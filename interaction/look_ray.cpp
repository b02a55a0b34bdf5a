#include "interaction/look_ray.hpp"

#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"
#include "player/fpscontrollernew.hpp"

namespace fivedays::look {

bool blocked(bool playerTaken, const FPSControllerNEW& player) {
    return playerTaken || player.playerCaught;
}

std::optional<platform::physics::RaycastHit> cast(const platform::GameObject& eye, platform::physics::LayerMask tested,
                                                  float reach) {
    const platform::Transform& t = eye.transform();
    return platform::physics::raycast(eye.world(), t.position(), t.forward(), reach, tested);
}

bool Match::operator()(const platform::GameObject& hit) const {
    return by == By::Tag ? hit.tag() == text : hit.name() == text;
}

}  // namespace fivedays::look
