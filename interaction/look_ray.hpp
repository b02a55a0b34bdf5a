#pragma once
// The look rays of the on-screen action buttons (pick up, open, pick a lock). Each is cast every
// frame from an eye object of the player's rig ("SeeRay"), straight along its forward axis, and
// what it rests on decides which button and prompt show.
#include <optional>
#include <string_view>

#include "platform/physics/types.hpp"

namespace platform {
class GameObject;
}

namespace fivedays {

class FPSControllerNEW;

namespace look {

// How far the pick-up and open buttons reach.
constexpr float kReach = 4.5f;

// The scene gives a look ray the layers it must ignore; the component turns that mask once, when
// it is created, into the layers the ray tests.
constexpr platform::physics::LayerMask testedLayers(platform::physics::LayerMask ignored) {
    return ~ignored;
}

// While a caught sequence holds the player (`playerTaken`) or the controller has him caught, the
// look rays are not cast: nothing is offered, and what is on screen stays as it is.
bool blocked(bool playerTaken, const FPSControllerNEW& player);

// The nearest solid thing along the eye's forward axis within `reach`, on the tested layers.
std::optional<platform::physics::RaycastHit> cast(const platform::GameObject& eye, platform::physics::LayerMask tested,
                                                  float reach = kReach);

// A row of a look table recognises the object under the ray by its exact tag or exact name.
struct Match {
    enum class By { Tag, Name };
    By by;
    std::string_view text;

    bool operator()(const platform::GameObject& hit) const;
};
constexpr Match tag(std::string_view text) {
    return {Match::By::Tag, text};
}
constexpr Match name(std::string_view text) {
    return {Match::By::Name, text};
}

}  // namespace look
}  // namespace fivedays
