#pragma once
#include <memory>

#include "platform/physics/types.hpp"
#include "platform/scene/component.hpp"

namespace platform::physics {

class Rigidbody;
namespace detail {
struct JointState;
struct WorldState;
}  // namespace detail

// A ball-and-socket joint with a swing cone and a twist range, as ragdolls are built from. It holds
// the Rigidbody on its own object to `connectedBody` (or, unset, to the place in the world where it
// stands) at `anchor`, a point in the object's local space. `axis` is the twist axis and
// `swingAxis` the first swing axis, both in the object's local space: the body may twist from
// lowTwistLimit to highTwistLimit degrees about `axis`, swing up to swing1Limit degrees about
// `swingAxis` and up to swing2Limit about the axis at right angles to both. Angles count from the
// pose the two bodies are in when the joint goes live. The two bodies do not collide with each
// other unless `enableCollision`. A joint whose connected body is destroyed holds to the world.
class CharacterJoint : public Component {
public:
    Handle<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    bool enableCollision = false;

    CharacterJoint();
    ~CharacterJoint() override;
    void onEnable() override;
    void onDisable() override;

    // The Bullet side, for platform/physics only.
    detail::JointState& physicsState() const { return *state_; }

private:
    friend struct detail::WorldState;
    std::unique_ptr<detail::JointState> state_;
};

}  // namespace platform::physics
