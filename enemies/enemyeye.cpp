/*
 * Casts three lines a frame from the eye to points on the player and turns the outcomes into
 * flags: one for each point, kept here, and the enemy's own seePlayer, written through a
 * reference. castAt sorts what a line met, then range and cone refine it, and the outcome is also
 * stored in lines_. Each point's pass reads the other points' flags before it clears the enemy's,
 * so the passes share state and their order matters.
 */
#include "enemies/enemyeye.hpp"

#include <glm/geometric.hpp>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/difficulty.hpp"

namespace fivedays {

using platform::Transform;
using platform::Vec3;

namespace {

// All layer bits set except bit 13, so a line stops at colliders on every other layer.
constexpr platform::physics::LayerMask kSightLayers = ~(1u << EnemySight::kSeeThroughLayer);
constexpr const char* kLockedDoor = "innerdoorlocked";

float squaredDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    return glm::dot(d, d);
}

}  // namespace

// The scene's values must be saved before PlayerUnhideShadow runs, because it overwrites both
// fields and falls back on the saved copies.
void EnemySight::awake() {
    sceneRange_ = seeRange;
    sceneAngle_ = SeeAngle;
    PlayerUnhideShadow();
}

void EnemySight::PlayerhideShadow() {
    seeRange = kShadowRange;
    SeeAngle = kShadowAngle;
}

void EnemySight::PlayerUnhideShadow() {
    // An unknown stored difficulty keeps what the scene set, also after a dark corner.
    const DifficultyRules* rules = currentRules(settings());
    seeRange = rules ? rules->seeRange : sceneRange_;
    SeeAngle = rules ? rules->seeAngle : sceneAngle_;
}

// The angle is taken at this object's own transform, while lines and distances start from
// myTransform.
bool EnemySight::insideCone() const {
    const Vec3 eye = transform().position(), forward = transform().forward();
    auto inside = [&](const Transform& point) {
        return platform::math::angleBetween(forward, point.position() - eye) <= SeeAngle;
    };
    if (cone_ == Cone::CentrePoint) return inside(*target);
    return inside(*target) || inside(*targetR) || inside(*targetL);
}

// Blocks new reports only: a sighting already written to the enemy is not cleared by the start
// zone or a locked cellar door.
bool EnemySight::mayReport() const {
    return !notTouchPlayer && cellardoor->tag() != kLockedDoor;
}

// Both sides are squared, which saves a square root. With seeRange 65, a point 8 units away gives
// 64 and passes; at 8.1 units it gives 65.61 and fails.
bool EnemySight::inRange(const Transform& point) const {
    return squaredDistance(myTransform->position(), point.position()) < seeRange;
}

// The point is recognised by object name, so it needs a collider the line can hit. For ThePoint,
// line.result is left as it was and the caller must set it.
EnemySight::Found EnemySight::castAt(const Transform& point, Line& line) const {
    line.from = myTransform->position();
    line.to = point.position();
    auto hit = world().system<platform::physics::PhysicsWorld>().linecast(line.from, line.to, kSightLayers);
    if (!hit) {
        line.result = LineResult::NothingHit;
        return Found::Nothing;
    }
    if (hit->gameObject && hit->gameObject->name() == point.gameObject().name()) return Found::ThePoint;
    line.result = LineResult::Blocked;
    return Found::Other;
}

void EnemySight::update() {
    // A stunned enemy keeps its sight flags as they were; only the recorded lines are reset.
    if (enemyStunned()) {
        for (Line& l : lines_) l.result = LineResult::NotCast;
        return;
    }
    // The centre goes first and judges by the side flags of the previous frame; the right side
    // then sees the new centre flag, and the left sees both new ones.
    lookAtCentre();
    lookAtSide(targetR, seePlayerR, seePlayer, seePlayerL, lines_[1]);
    lookAtSide(targetL, seePlayerL, seePlayerR, seePlayer, lines_[2]);
}

void EnemySight::lookAtCentre() {
    Line& line = lines_[0];
    bool& enemySees = enemySeesPlayer();
    switch (castAt(*target, line)) {
        case Found::Nothing:
            return;
        case Found::Other:
            seePlayer = false;
            // One blocked line is not enough to lose the player: if seePlayerR is still true, the
            // enemy goes on seeing him.
            if (!seePlayerR && !seePlayerL) enemySees = false;
            return;
        case Found::ThePoint:
            break;
    }
    // Too far away, a clear line changes no flag, so an existing sighting survives the distance.
    if (!inRange(*target)) {
        line.result = LineResult::OutOfRange;
        return;
    }
    if (insideCone()) {
        line.result = LineResult::Seen;
        if (mayReport()) seePlayer = enemySees = true;
        return;
    }
    // Turned away from the centre point: only the side points can keep the sighting alive.
    line.result = LineResult::OutsideCone;
    if (!seePlayerR && !seePlayerL) enemySees = false;
}

void EnemySight::lookAtSide(const Point& point, bool& own, const bool& other1, const bool& other2, Line& line) {
    bool& enemySees = enemySeesPlayer();
    switch (castAt(*point, line)) {
        case Found::Nothing:
            return;
        case Found::Other:
            own = false;
            if (!other1 && !other2) enemySees = false;
            return;
        case Found::ThePoint:
            break;
    }
    if (!inRange(*point)) {
        line.result = LineResult::OutOfRange;
        return;
    }
    // A side point in range with a clear line counts whatever the angle; only the cone starts a sighting.
    own = true;
    // For the centre-only eye this tests the centre point's angle even here, so a clear side line
    // can start a sighting while the centre line is blocked.
    line.result = insideCone() ? LineResult::Seen : LineResult::OutsideCone;
    if (line.result == LineResult::Seen && mayReport()) enemySees = true;
}

// Returns the enemy's own field by reference, so an assignment in the passes above reaches the
// enemy at once.
bool& EnemyEye::enemySeesPlayer() const {
    return enemy->require<EnemyAIKrolla>().seePlayer;
}

bool EnemyEye::enemyStunned() const {
    return enemy->require<EnemyAIKrolla>().getStunned;
}

bool& EnemyEyeGranpa::enemySeesPlayer() const {
    return enemy->require<EnemyAIGrandpa>().seePlayer;
}

bool EnemyEyeGranpa::enemyStunned() const {
    return enemy->require<EnemyAIGrandpa>().getStunned;
}

namespace {

// Split from rangeAndGuards so that each eye can register the shared enemy handle between the two
// under its own scene name.
template <class D>
void pointsAndFlags(D& d) {
    d.field("myTransform", &EnemySight::myTransform)
        .field("target", &EnemySight::target)
        .field("seePlayer", &EnemySight::seePlayer)
        .field("targetR", &EnemySight::targetR)
        .field("seePlayerR", &EnemySight::seePlayerR)
        .field("targetL", &EnemySight::targetL)
        .field("seePlayerL", &EnemySight::seePlayerL);
}

template <class D>
void rangeAndGuards(D& d) {
    d.field("seeRange", &EnemySight::seeRange)
        .field("SeeAngle", &EnemySight::SeeAngle)
        .field("notTouchPlayer", &EnemySight::notTouchPlayer)
        .field("cellardoor", &EnemySight::cellardoor)
        .method("PlayerhideShadow", &EnemySight::PlayerhideShadow)
        .method("PlayerUnhideShadow", &EnemySight::PlayerUnhideShadow);
}

}  // namespace

FIVEDAYS_DESCRIBE(EnemyEye, platform::Behaviour) {
    pointsAndFlags(d);
    d.field("krolla", &EnemySight::enemy);
    rangeAndGuards(d);
}

FIVEDAYS_DESCRIBE(EnemyEyeGranpa, platform::Behaviour) {
    pointsAndFlags(d);
    d.field("granpa", &EnemySight::enemy);
    rangeAndGuards(d);
    d.field("target2", &EnemyEyeGranpa::target2, platform::optional);
}

}  // namespace fivedays
