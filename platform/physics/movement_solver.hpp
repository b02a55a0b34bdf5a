#pragma once
// The character mover's collide-and-slide, apart from Bullet: it asks its world for capsule
// sweeps, short rays and overlaps, so it can be read and tested on its own.
#include <optional>
#include <vector>

#include "platform/physics/types.hpp"

namespace platform::physics {

struct MoverHit {
    float fraction = 1;  // of the swept motion
    Vec3 point{0};
    Vec3 normal{0};  // unit, toward the mover
    Collider* collider = nullptr;
};

class MoverWorld {
public:
    virtual ~MoverWorld() = default;
    // The first hit of the capsule swept from centre `from` to centre `to`, if any.
    virtual std::optional<MoverHit> sweep(const Vec3& from, const Vec3& to) = 0;
    // Distance to the first surface straight below `from`, within `length`.
    virtual std::optional<float> rayDown(const Vec3& from, float length) = 0;
    // The shortest push that takes the capsule centred at `at` out of what it overlaps, if anything.
    virtual std::optional<Vec3> penetration(const Vec3& at) = 0;
    // The mover ran into `hit` while moving by `motion` (pushes dynamic bodies).
    virtual void touched(const MoverHit& /*hit*/, const Vec3& /*motion*/) {}
};

struct MoverShape {
    float radius = 0.5f;
    float halfHeight = 1;   // centre to the bottom of the capsule
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
};

struct MoveResult {
    Vec3 position{0};  // the capsule's new centre
    CollisionFlags flags = None;
};

// One move in three passes: up (the wanted rise), sideways (sweeps that climb walkable slopes,
// step over ledges no higher than the step offset and slide along everything else), then down
// (the wanted drop, and a little more to stay on ground going down a ramp or a step). The down
// pass stops on walkable ground instead of sliding, so a mover standing on a slope stays put; on
// steeper ground it slides down and never ends higher than the sideways pass left it.
class MovementSolver {
public:
    MovementSolver(MoverWorld& world, const MoverShape& shape);
    MoveResult move(const Vec3& start, const Vec3& displacement, bool wasGrounded);

private:
    Vec3 depenetrate(Vec3 p);
    std::optional<MoverHit> advance(Vec3& p, const Vec3& motion);
    void slide(Vec3& p, const Vec3& motion, bool onGround, unsigned& flags);
    bool stepUp(Vec3& p, Vec3& remaining);
    void descend(Vec3& p, float drop, bool snap, unsigned& flags);
    bool walkable(const Vec3& normal) const;
    bool isSlope(const MoverHit& hit, const Vec3& center);

    MoverWorld& world_;
    MoverShape shape_;
    float minWalkableY_;
};

}  // namespace platform::physics
