// The old enemies' eyes: the sight test on three points, its range, cone and guards, the old man's
// one difference, the darkness values, and the near volumes that count a close player as seen.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "enemies/playernear.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

using namespace platform;

namespace {

// Simulated time per frame. Stage::look advances one of these, so a sighting in these tests has a
// single frame to start or end.
constexpr float kFrame = 1.0f / 60;
constexpr float kSide = 0.8f;  // the side points stand this far right and left of the centre point

// SeeThrough puts the same wall on EnemySight::kSeeThroughLayer instead of layer 0, so the two
// differ by layer alone.
enum class Blocker { None, Wall, SeeThrough };

// An eye at (0, 2, 0) looking north, its enemy, the cellar door, and the player's three sight points
// at a distance and a bearing (degrees east of north) from the eye.
struct Stage {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and point() already uses it while the stage is still being built.
    World world;
    GameObject& enemy = world.createObject("KrollaParent");
    GameObject& door = world.createObject("CellarDoor");
    GameObject& eyeObject = world.createObject("KrollaEyes");
    // The radii and the 0.8 spacing keep the three spheres apart: 0.3 + 0.2 = 0.5, so 0.3 of free
    // space is left on either side and a line to one point does not end on its neighbour.
    GameObject& centre = point("PlayerBody", 0.3f);
    GameObject& right = point("PlayerSightR", 0.2f);
    GameObject& left = point("PlayerSightL", 0.2f);
    // Held as the shared base class so that the tests can set and read the flags the same way for
    // either eye. The component belongs to its object in the world, not to the stage.
    fivedays::EnemySight* eye = nullptr;

    // Chooses which enemy and matching eye to build. The references to the scene objects are wired
    // by hand below, and the door starts out closed but not locked, so no guard is active until a
    // test turns one on.
    explicit Stage(bool oldMan = false) {
        eyeObject.transform().setPosition({0, 2, 0});
        door.setTag("innerdoorclosed");
        if (oldMan) {
            enemy.setName("GranpaParent");
            enemy.addComponent<fivedays::EnemyAIGrandpa>();
            eye = &eyeObject.addComponent<fivedays::EnemyEyeGranpa>();
        } else {
            enemy.addComponent<fivedays::EnemyAIKrolla>();
            eye = &eyeObject.addComponent<fivedays::EnemyEye>();
        }
        eye->myTransform = &eyeObject.transform();
        eye->target = &centre.transform();
        eye->targetR = &right.transform();
        eye->targetL = &left.transform();
        eye->enemy = &enemy;
        eye->cellardoor = &door;
    }

    // The sphere gives a sight line something to end on. Without it the line hits nothing, which
    // the eye treats differently from both a clear and a blocked view.
    GameObject& point(const char* name, float radius) {
        GameObject& o = world.createObject(name);
        o.addComponent<physics::SphereCollider>().radius = radius;
        return o;
    }
    // Bearing 0 is +z and 90 is +x, so at(10, 90) is about (10, 2, 0). The height equals the
    // eye's, which keeps the lines level and makes distance and bearing the only variables.
    static Vec3 at(float distance, float bearing) {
        const float b = glm::radians(bearing);
        return {distance * std::sin(b), 2, distance * std::cos(b)};
    }
    // The three points side by side, across the line from the eye.
    void placePlayer(float distance, float bearing) {
        const float b = glm::radians(bearing);
        // Unit vector at right angles to the line of sight, pointing to larger bearings: (1, 0, 0)
        // at bearing 0. The side points end up slightly farther off than the centre; at 23.4 their
        // squared distance is 547.56 + 0.64 = 548.2, still below 550.
        const Vec3 across{std::cos(b), 0, -std::sin(b)};
        centre.transform().setPosition(at(distance, bearing));
        right.transform().setPosition(at(distance, bearing) + across * kSide);
        left.transform().setPosition(at(distance, bearing) - across * kSide);
    }
    // Each point at its own bearing, all at one distance.
    void placePoints(float distance, float centreBearing, float rightBearing, float leftBearing) {
        centre.transform().setPosition(at(distance, centreBearing));
        right.transform().setPosition(at(distance, rightBearing));
        left.transform().setPosition(at(distance, leftBearing));
    }
    // A wall across all three lines, half way.
    GameObject& wall(float distance, float bearing, int layer = 0, float width = 4) {
        // The box is turned by the bearing so that its broad side faces the eye. Half way out the
        // side lines are only 0.4 from the middle one, well inside the default half width of 2.
        // The object is returned so that a test can shift it.
        GameObject& w = world.createObject("Wall");
        w.setLayer(layer);
        w.transform().setPosition(at(distance / 2, bearing));
        w.transform().setEulerAngles({0, bearing, 0});
        w.addComponent<physics::BoxCollider>().size = Vec3(width, 4, 0.2f);
        return w;
    }
    // Returns a reference, so it serves for reading the result and, through setFlags, for planting
    // an earlier one. The old woman's brain is tried first; require then expects the old man's.
    bool& enemySees() {
        if (auto* k = enemy.getComponent<fivedays::EnemyAIKrolla>()) return k->seePlayer;
        return enemy.require<fivedays::EnemyAIGrandpa>().seePlayer;
    }
    void stun(bool stunned) {
        if (auto* k = enemy.getComponent<fivedays::EnemyAIKrolla>())
            k->getStunned = stunned;
        else
            enemy.require<fivedays::EnemyAIGrandpa>().getStunned = stunned;
    }
    // Sets all four flags together. The outcome of a frame depends on what the flags held before
    // it, so an old sighting has to be planted in the enemy and in the eye alike.
    void setFlags(bool seen) { enemySees() = eye->seePlayer = eye->seePlayerR = eye->seePlayerL = seen; }
    void look() { world.frame(kFrame); }
};

// Each row changes one or two conditions and runs one frame. Where a condition should leave things
// as they are, the starting flag matters: out of range gives false from false and true from true,
// which shows that range alone neither starts nor ends a sighting.
TEST(EnemyEye, reports_a_sighting_only_in_range_inside_the_cone_with_a_clear_line_and_nothing_guarding) {
    struct Case {
        const char* what;
        float distance, bearing;
        Blocker blocker;
        bool cellarLocked, notTouch, stunned;
        bool before;    // the enemy's and the eye's flags before the frame
        bool expected;  // the enemy's seePlayer after it
        bool centre;    // the eye's own centre flag after it
    };
    // Easy: range 550 squared (about 23.45), half-angle 90.
    // what, distance, bearing, in the way, cellar door locked, start zone, stunned, before, after, centre
    const Case cases[] = {
        {"in range and in the cone", 10, 0, Blocker::None, false, false, false, false, true, true},
        {"in range at the edge of the cone", 10, 89, Blocker::None, false, false, false, false, true, true},
        {"just in range", 23.4f, 0, Blocker::None, false, false, false, false, true, true},
        {"just out of range", 23.5f, 0, Blocker::None, false, false, false, false, false, false},
        {"out of range keeps an old sighting", 23.5f, 0, Blocker::None, false, false, false, true, true, true},
        {"outside the cone", 10, 100, Blocker::None, false, false, false, false, false, false},
        {"a wall ends a sighting", 10, 0, Blocker::Wall, false, false, false, true, false, false},
        {"a collider on the see-through layer does not", 10, 0, Blocker::SeeThrough, false, false, false, false, true,
         true},
        {"the cellar door locked", 10, 0, Blocker::None, true, false, false, false, false, false},
        {"the cellar door locked: a wall still ends a sighting", 10, 0, Blocker::Wall, true, false, false, true, false,
         false},
        {"the start zone hides the player", 10, 0, Blocker::None, false, true, false, false, false, false},
        {"stunned: a wall ends nothing", 10, 0, Blocker::Wall, false, false, true, true, true, true},
        {"stunned: a clear view starts nothing", 10, 0, Blocker::None, false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per row, so that walls, door tags and flags from one row cannot reach the
        // next.
        Stage s;
        s.placePlayer(c.distance, c.bearing);
        if (c.blocker != Blocker::None)
            s.wall(c.distance, c.bearing,
                   c.blocker == Blocker::SeeThrough ? fivedays::EnemySight::kSeeThroughLayer : 0);
        // The eye learns of the lock through the door's tag, so changing the tag is all it takes
        // to lock it here.
        if (c.cellarLocked) s.door.setTag("innerdoorlocked");
        s.eye->notTouchPlayer = c.notTouch;
        s.stun(c.stunned);
        s.setFlags(c.before);
        s.look();
        EXPECT_EQ(s.enemySees(), c.expected);
        // Equal to the enemy's flag in each row, because the three points share the same
        // conditions here. The next test pulls them apart.
        EXPECT_EQ(s.eye->seePlayer, c.centre);
    }
}

// The enemy has one flag fed by three points. A point with a clear view raises it together with
// its own; a blocked point lowers its own and lowers the enemy's only if the other two are already
// down. The blocks below take this apart, each with its own stage.
TEST(EnemyEye, goes_true_when_any_point_sees_and_false_only_when_a_blocked_point_finds_the_other_flags_clear) {
    {
        SCOPED_TRACE("the right point alone starts a sighting");
        Stage s;
        s.placePlayer(10, 0);
        // Covers the lines to the centre and the left point, not the one to the right point.
        GameObject& w = s.wall(10, 0, 0, 1.3f);
        // Moved left, the 1.3 wide box covers x from -1.0 to 0.3. At z = 5 the lines pass at x =
        // -0.4 (left), 0 (centre) and 0.4 (right), so the right one clears the edge by 0.1.
        w.transform().setPosition({-0.35f, 2, 5});
        s.look();
        EXPECT_TRUE(s.enemySees());
        EXPECT_FALSE(s.eye->seePlayer);
        EXPECT_TRUE(s.eye->seePlayerR);
        EXPECT_FALSE(s.eye->seePlayerL);
    }
    {
        SCOPED_TRACE("a blocked centre keeps the sighting while the side flags are set");
        Stage s;
        s.placePlayer(10, 0);
        s.look();
        ASSERT_TRUE(s.enemySees());
        // The pillar reaches only 0.15 to each side of the middle, while the side lines pass at
        // 0.4, so it blocks the centre alone.
        s.world.createObject("Pillar").addComponent<physics::BoxCollider>().size = Vec3(0.3f, 4, 0.3f);
        s.world.find("Pillar")->transform().setPosition({0, 2, 5});
        s.look();
        EXPECT_FALSE(s.eye->seePlayer);
        EXPECT_TRUE(s.enemySees());
    }
    {
        SCOPED_TRACE("all three blocked in one frame: the left point clears it");
        Stage s;
        s.placePlayer(10, 0);
        s.look();
        s.wall(10, 0);
        // The points are handled one after another. The first two lower their own flags while
        // another is still up; the left one, coming last, finds both others down and lowers the
        // enemy's.
        s.look();
        EXPECT_FALSE(s.enemySees());
        EXPECT_FALSE(s.eye->seePlayer || s.eye->seePlayerR || s.eye->seePlayerL);
    }
    {
        SCOPED_TRACE("seen, then behind the enemy with clear lines: still seen");
        Stage s;
        s.placePlayer(10, 0);
        s.look();
        // Bearing 170 is far outside the half-angle of 90, but no line is blocked, and only a
        // blocked line lowers the flag. Five frames show that the sighting does not fade with time
        // either.
        s.placePlayer(10, 170);
        for (int i = 0; i < 5; ++i) s.look();
        EXPECT_TRUE(s.enemySees());
    }
    {
        SCOPED_TRACE("a line that hits nothing changes nothing");
        Stage s;
        s.setFlags(true);
        // With the spheres off, the lines find no collider at all. The flags start raised and the
        // points are in range and ahead, so if a miss counted as blocked, they would drop.
        for (GameObject* p : {&s.centre, &s.right, &s.left})
            p->getComponent<physics::SphereCollider>()->setEnabled(false);
        s.placePlayer(10, 0);
        s.look();
        EXPECT_TRUE(s.enemySees());
        EXPECT_TRUE(s.eye->seePlayer && s.eye->seePlayerR && s.eye->seePlayerL);
    }
}

TEST(EnemyEye, the_old_mans_eye_tests_the_cone_on_any_point_the_old_womans_on_the_centre_alone) {
    for (bool oldMan : {false, true}) {
        SCOPED_TRACE(oldMan ? "old man" : "old woman");
        Stage s(oldMan);
        s.eye->PlayerhideShadow();  // half-angle 45, range about 8
        // Against the half-angle of 45 only the right point, at 40, is inside the cone; the centre
        // at 50 and the left at 60 are outside. The squared distance of 36 is below 65, so the
        // cone alone decides.
        s.placePoints(6, 50, 40, 60);
        s.look();
        EXPECT_EQ(s.enemySees(), oldMan);
        EXPECT_EQ(s.eye->seePlayer, oldMan) << "the combined cone holds at the centre point too";
        EXPECT_TRUE(s.eye->seePlayerR) << "a side flag follows the line and the range alone";
    }
}

// The eye reads the difficulty when it wakes, so the setting is written before the object is first
// activated. The ranges are squared distances: 700 is about 26.5 units. Stored value 7 matches no
// difficulty, which shows that restoring brings back the scene's own numbers and not a fixed
// default.
TEST(EnemyEye, takes_range_and_angle_from_the_difficulty_shortens_them_in_darkness_and_restores_them) {
    struct Case {
        int stored;
        float range, angle;
    } cases[] = {{0, 550, 90}, {1, 550, 90}, {2, 550, 90}, {3, 700, 90}, {4, 550, 90}, {7, 123, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        World world;
        world.settings().setInt(fivedays::keys::DifficultyData, c.stored);
        GameObject& o = world.createObject("KrollaEyes");
        o.setActive(false);  // wakes, and reads the difficulty, when first activated
        auto& eye = o.addComponent<fivedays::EnemyEye>();
        eye.seeRange = 123;  // what the scene set: kept for a stored value the game does not know
        eye.SeeAngle = 33;
        o.setActive(true);
        EXPECT_EQ(eye.seeRange, c.range);
        EXPECT_EQ(eye.SeeAngle, c.angle);
        // Darkness replaces both values with the same pair whatever the difficulty, so the
        // expected numbers do not come from the row.
        eye.PlayerhideShadow();
        EXPECT_EQ(eye.seeRange, 65);
        EXPECT_EQ(eye.SeeAngle, 45);
        eye.PlayerUnhideShadow();
        EXPECT_EQ(eye.seeRange, c.range);
        EXPECT_EQ(eye.SeeAngle, c.angle);
    }
}

// The limit is 65 squared, about 8.06: 7.5 gives 56.25 and is seen, 8.5 gives 72.25 and is not. At
// bearing 55 even the nearest side point lies near 47, still outside the half-angle of 45.
TEST(EnemyEye, in_a_dark_corner_the_player_is_seen_only_near_and_nearly_ahead) {
    struct Case {
        float distance, bearing;
        bool seen;
    } cases[] = {{7.5f, 0, true}, {8.5f, 0, false}, {6, 40, true}, {6, 55, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " at " << c.bearing);
        Stage s;
        s.eye->PlayerhideShadow();
        s.placePlayer(c.distance, c.bearing);
        s.look();
        EXPECT_EQ(s.enemySees(), c.seen);
    }
}

// The volume is a trigger box hung under the enemy, reaching 2 units from the origin on each side.
// The player's box starts at z = 10, outside it, and moves to z = 1, inside it. The crate stays at
// the origin throughout, so it is in the volume from the start.
TEST(PlayerNear, a_player_in_the_volume_counts_as_seen_and_leaving_it_clears_nothing) {
    World world;
    GameObject& krolla = world.createObject("KrollaParent");
    auto& brain = krolla.addComponent<fivedays::EnemyAIKrolla>();
    // Kinematic, like the player and the crate, so that gravity and contacts move nothing and
    // positions change only where the test sets them.
    krolla.addComponent<physics::Rigidbody>().isKinematic = true;
    GameObject& volume = world.createObject("PlayerNearKrolla", &krolla.transform());
    auto& box = volume.addComponent<physics::BoxCollider>();
    box.size = Vec3(4);
    box.isTrigger = true;
    volume.addComponent<fivedays::PlayerNearKrolla>().Krolla = &krolla;

    GameObject& player = world.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({0, 0, 10});
    player.addComponent<physics::Rigidbody>().isKinematic = true;
    player.addComponent<physics::BoxCollider>().size = Vec3(0.5f);
    GameObject& stranger = world.createObject("Crate");
    stranger.addComponent<physics::Rigidbody>().isKinematic = true;
    stranger.addComponent<physics::BoxCollider>().size = Vec3(0.5f);

    auto run = [&](float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame); ++i) world.frame(kFrame);
    };
    run(0.1f);
    EXPECT_FALSE(brain.seePlayer) << "something else in the volume";
    player.transform().setPosition({0, 0, 1});
    run(0.1f);
    EXPECT_TRUE(brain.seePlayer);
    // Lowered by hand while he stays inside: a volume that reacted only to his entering would
    // leave it down.
    brain.seePlayer = false;
    run(0.1f);
    EXPECT_TRUE(brain.seePlayer) << "raised again every step he stays";
    player.transform().setPosition({0, 0, 10});
    run(0.1f);
    EXPECT_TRUE(brain.seePlayer) << "leaving clears nothing";
}

}  // namespace
