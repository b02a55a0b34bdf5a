#include "platform/physics/movement_solver.hpp"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {
constexpr int kSlideIterations = 8;
constexpr float kTiny = 1e-6f;
// The ledge test looks this far toward the mover and starts this far above the contact.
constexpr float kLedgeNudge = 0.02f;
constexpr float kLedgeLift = 0.005f;
}  // namespace

MovementSolver::MovementSolver(MoverWorld& world, const MoverShape& shape)
    : world_(world),
      shape_(shape),
      minWalkableY_(std::cos(std::clamp(shape.slopeLimit, 0.0f, 90.0f) * math::kDegToRad)) {
    shape_.skinWidth = std::max(shape_.skinWidth, 0.001f);
    shape_.stepOffset = std::max(shape_.stepOffset, 0.0f);
}

bool MovementSolver::walkable(const Vec3& n) const {
    return n.y >= minWalkableY_ - 1e-4f;
}

// A walkable contact normal can come from a slope or from the edge of a ledge: a slope continues
// right below the contact, toward the mover; a ledge drops away there.
bool MovementSolver::isSlope(const MoverHit& hit, const Vec3& center) {
    Vec3 toward = center - hit.point;
    toward.y = 0;
    const float length = glm::length(toward);
    if (length < kTiny) return true;
    const Vec3 origin = hit.point + toward / length * kLedgeNudge + Vec3(0, kLedgeLift, 0);
    const float slopeDrop = kLedgeNudge * std::tan(std::min(shape_.slopeLimit, 80.0f) * math::kDegToRad);
    return world_.rayDown(origin, kLedgeLift + slopeDrop + 0.01f).has_value();
}

Vec3 MovementSolver::depenetrate(Vec3 p) {
    for (int i = 0; i < 4; ++i) {
        auto push = world_.penetration(p);
        if (!push) break;
        p += *push;
    }
    return p;
}

// Sweeps toward p + motion and stops so that skinWidth stays between the capsule and what it hit.
std::optional<MoverHit> MovementSolver::advance(Vec3& p, const Vec3& motion) {
    const float length = glm::length(motion);
    if (length < kTiny) return std::nullopt;
    auto hit = world_.sweep(p, p + motion);
    if (!hit) {
        p += motion;
        return std::nullopt;
    }
    const Vec3 dir = motion / length;
    const float facing = std::max(-glm::dot(dir, hit->normal), 0.2f);
    const float travel = std::clamp(hit->fraction * length - shape_.skinWidth / facing, 0.0f, length);
    p += dir * travel;
    return hit;
}

void MovementSolver::slide(Vec3& p, const Vec3& motion, bool onGround, unsigned& flags) {
    Vec3 remaining = motion;
    std::optional<Vec3> lastPlane;
    int stepsLeft = 2;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
        const Vec3 before = p;
        auto hit = advance(p, remaining);
        if (!hit) return;
        world_.touched(*hit, remaining);
        const float length = glm::length(remaining);
        remaining *= std::max(0.0f, 1 - glm::length(p - before) / length);
        Vec3 n = hit->normal;
        if (walkable(n) && isSlope(*hit, p)) {
            // Walk up the slope at the same horizontal speed.
            remaining.y -= glm::dot(remaining, n) / n.y;
        } else if (onGround && stepsLeft > 0 && stepUp(p, remaining)) {
            --stepsLeft;
            continue;
        } else {
            // Walls and steep ground block sideways only: they never lift the mover.
            n.y = 0;
            n = glm::length(n) > 1e-3f ? glm::normalize(n) : -glm::normalize(Vec3(motion.x, 0, motion.z));
            remaining -= n * glm::dot(remaining, n);
            flags |= Sides;
            if (lastPlane && glm::dot(remaining, *lastPlane) < 0) {
                // In a seam between two walls: follow their crease.
                Vec3 crease = glm::cross(*lastPlane, n);
                remaining = glm::length(crease) > kTiny
                                ? glm::normalize(crease) * glm::dot(remaining, glm::normalize(crease))
                                : Vec3(0);
            }
            lastPlane = n;
        }
        if (glm::dot(remaining, motion) <= 0) return;  // never turn back: that jitters in corners
    }
}

// Up by the step height, on, and down again; taken only if it gets further and lands on walkable
// ground no higher than the step height (or on a slope).
bool MovementSolver::stepUp(Vec3& p, Vec3& remaining) {
    Vec3 q = p;
    advance(q, Vec3(0, shape_.stepOffset, 0));
    const float rise = q.y - p.y;
    if (rise < 1e-4f) return false;
    const Vec3 raised = q;
    auto blocked = advance(q, remaining);
    const float gained = glm::length(q - raised);
    if (gained < 1e-4f) return false;
    auto ground = advance(q, Vec3(0, -(rise + shape_.skinWidth), 0));
    if (!ground || !walkable(ground->normal)) return false;
    const float landing = ground->point.y - (p.y - shape_.halfHeight);
    if (landing > shape_.stepOffset + 0.01f && !isSlope(*ground, q)) return false;
    remaining = blocked ? remaining * std::max(0.0f, 1 - gained / glm::length(remaining)) : Vec3(0);
    p = q;
    return true;
}

void MovementSolver::descend(Vec3& p, float drop, bool snap, unsigned& flags) {
    // Look a little below the drop: ground within the skin counts as touching it.
    const float reach = drop + (snap ? shape_.stepOffset + shape_.skinWidth : 0) + shape_.skinWidth;
    const Vec3 start = p;
    Vec3 probe = p;
    auto hit = advance(probe, Vec3(0, -reach, 0));
    const float travel = start.y - probe.y;
    if (!hit) {
        p.y -= drop;
        return;
    }
    if (walkable(hit->normal)) {
        // Snap down only when it was asked for (staying on ground); else fall at most `drop`.
        p.y -= snap ? travel : std::min(travel, drop);
        flags |= Below;
        return;
    }
    // Steep ground: slide down it until the whole drop is spent.
    float left = drop - std::min(travel, drop);
    p.y -= std::min(travel, drop);
    flags |= Sides;
    Vec3 n = hit->normal;
    for (int i = 0; i < 4 && left > kTiny; ++i) {
        Vec3 along = Vec3(0, -1, 0) - n * glm::dot(Vec3(0, -1, 0), n);
        if (glm::length(along) < kTiny) break;
        along = glm::normalize(along);
        if (along.y > -0.05f) break;
        const Vec3 before = p;
        auto next = advance(p, along * (left / -along.y));
        left -= before.y - p.y;
        if (!next) break;
        n = next->normal;
        if (walkable(n)) {
            flags |= Below;
            break;
        }
    }
}

MoveResult MovementSolver::move(const Vec3& start, const Vec3& displacement, bool wasGrounded) {
    unsigned flags = None;
    Vec3 p = depenetrate(start);
    if (displacement.y > 0 && advance(p, Vec3(0, displacement.y, 0))) flags |= Above;
    slide(p, Vec3(displacement.x, 0, displacement.z), wasGrounded, flags);
    descend(p, std::max(0.0f, -displacement.y), wasGrounded && displacement.y <= 0, flags);
    return {p, static_cast<CollisionFlags>(flags)};
}

}  // namespace platform::physics
