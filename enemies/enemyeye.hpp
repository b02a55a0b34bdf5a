#pragma once
// The old enemies' eyes. An eye sits in its enemy's head and decides every frame whether the enemy
// sees the player, by casting lines of sight at three points on him (centre, right, left), and
// writes the answer into the enemy's seePlayer. A sighting starts only inside the view cone and
// within the (squared) range; it ends only when lines are blocked, so a player who keeps clear
// lines stays seen even after he has slipped behind the enemy's back.
//
// Both eyes run one test. They differ in one rule, which points the cone is tested on: the old
// woman's eye on the centre point only, the old man's on any of the three.
#include <array>

#include "platform/core/handle.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

class EnemyAIKrolla;
class EnemyAIGrandpa;

class EnemySight : public platform::Behaviour {
public:
    using Point = platform::Handle<platform::Transform>;

    enum class Cone {
        CentrePoint,  // the angle to the centre point decides for all three
        AnyPoint,     // a point passes when any of the three angles is inside
    };

    // Lines of sight pass through this layer (glass, thin rails, what the scene puts there).
    static constexpr int kSeeThroughLayer = 13;
    // What a dark corner leaves of the eye's reach.
    static constexpr float kShadowRange = 65;  // squared, about 8.06 units
    static constexpr float kShadowAngle = 45;

    Point myTransform;  // where the lines start and distances are measured from
    Point target;       // centre sight point on the player
    bool seePlayer = false;
    Point targetR;
    bool seePlayerR = false;
    Point targetL;
    bool seePlayerL = false;
    platform::Handle<platform::GameObject> enemy;  // "krolla" or "granpa" in scene data
    float seeRange = 0;                            // squared distance
    float SeeAngle = 0;                            // half-angle of the cone, degrees
    bool notTouchPlayer = false;                   // the start zone hides the player from the eyes
    platform::Handle<platform::GameObject> cellardoor;

    void awake() override;
    void update() override;
    void PlayerhideShadow();
    void PlayerUnhideShadow();

    // What each of the three lines found in the last frame the eye looked (for the sight view).
    enum class LineResult {
        NotCast,      // the enemy was stunned: the eye looked at nothing
        NothingHit,   // changes no flag
        Blocked,      // something other than the sight point was in the way
        OutOfRange,   // a clear line, but too far
        OutsideCone,  // a clear line in range, but outside the cone
        Seen,         // a clear line in range and inside the cone
    };
    struct Line {
        platform::Vec3 from{0}, to{0};
        LineResult result = LineResult::NotCast;
    };
    const std::array<Line, 3>& lastLines() const { return lines_; }
    Cone cone() const { return cone_; }

protected:
    explicit EnemySight(Cone cone) : cone_(cone) {}
    virtual bool& enemySeesPlayer() const = 0;
    virtual bool enemyStunned() const = 0;

private:
    enum class Found { Nothing, Other, ThePoint };
    Found castAt(const platform::Transform& point, Line& line) const;
    bool inRange(const platform::Transform& point) const;
    bool insideCone() const;
    bool mayReport() const;
    void lookAtCentre();
    void lookAtSide(const Point& point, bool& own, const bool& other1, const bool& other2, Line& line);

    Cone cone_;
    float sceneRange_ = 0, sceneAngle_ = 0;
    std::array<Line, 3> lines_{};
};

// The old woman's eye.
class EnemyEye : public EnemySight {
public:
    EnemyEye() : EnemySight(Cone::CentrePoint) {}

protected:
    bool& enemySeesPlayer() const override;
    bool enemyStunned() const override;
};

// The old man's eye; target2 is carried in the scene but not looked at.
class EnemyEyeGranpa : public EnemySight {
public:
    EnemyEyeGranpa() : EnemySight(Cone::AnyPoint) {}
    Point target2;

protected:
    bool& enemySeesPlayer() const override;
    bool enemyStunned() const override;
};

}  // namespace fivedays
