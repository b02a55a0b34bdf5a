// The old woman's rounds in the game scene: where she goes next from each patrol point, how long
// she waits, and the watchdogs that send her on when she is stuck.
#include <gtest/gtest.h>

#include <set>

#include "platform/navigation/nav_path.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "tests/enemies/krolla_scene.hpp"

using platform::Vec3;

namespace {

class KrollaPatrol : public fixtures::KrollaScene {
protected:
    void SetUp() override {
        load();
        placePlayer({-20, -6, -15});  // in the start room, out of her sight
    }
    int pointOf(const platform::Transform* t) const {
        for (int i = 1; i <= fivedays::EnemyAIKrolla::kPatrolPoints; ++i)
            if (&krolla().patrolPoint(i) == t) return i;
        return 0;
    }
    // Stands her on patrol point `point` with it as her target, and steps until she takes it as
    // reached (at most a second).
    void arriveAt(int point) {
        platform::Transform& p = krolla().patrolPoint(point);
        standAt(p.position(), p.position() + Vec3(0, 0, 1), &p);
        for (int i = 0; i < 50 && krolla().target.get() == &p && !krolla().waypointStop; ++i) step();
    }
};

TEST_F(KrollaPatrol, every_patrol_point_of_the_house_can_be_walked_to_from_where_she_starts) {
    for (int point = 1; point <= fivedays::EnemyAIKrolla::kPatrolPoints; ++point) {
        SCOPED_TRACE(point);
        const Vec3 goal = krolla().patrolPoint(point).position();
        const auto path =
            platform::nav::findPath(*world->system<platform::nav::NavigationSystem>().navMesh(), position(), goal);
        ASSERT_FALSE(path.empty());
        EXPECT_LT(glm::distance(path.back(), goal), 1.0f) << "the path ends at the point";
    }
}

TEST_F(KrollaPatrol, from_point_1_she_goes_on_at_once_to_one_of_points_2_to_16) {
    std::set<int> next;
    for (int round = 0; round < 40; ++round) {
        arriveAt(1);
        const int point = pointOf(krolla().target.get());
        EXPECT_GE(point, 2);
        EXPECT_FALSE(krolla().waypointStop) << "no waiting at point 1";
        next.insert(point);
    }
    EXPECT_GE(next.size(), 8u) << "the draw spreads over the other points";
}

TEST_F(KrollaPatrol, from_point_7_she_goes_on_at_once_to_one_of_points_8_to_16) {
    for (int round = 0; round < 40; ++round) {
        arriveAt(7);
        const int point = pointOf(krolla().target.get());
        EXPECT_GE(point, 8);
        EXPECT_LE(point, 16);
        EXPECT_FALSE(krolla().waypointStop) << "no waiting at point 7";
    }
}

TEST_F(KrollaPatrol, at_any_other_point_she_waits_ten_seconds_then_draws_one_of_all_sixteen) {
    arriveAt(5);
    ASSERT_TRUE(krolla().waypointStop);
    EXPECT_EQ(pointOf(krolla().target.get()), 5);
    seconds(9.9f);
    EXPECT_EQ(pointOf(krolla().target.get()), 5) << "still waiting";
    seconds(0.2f);
    EXPECT_FALSE(krolla().waypointStop);
    EXPECT_GE(krolla().number, 1);
    EXPECT_LE(krolla().number, 32);
}

TEST_F(KrollaPatrol, she_walks_from_point_to_point_and_waits_at_each) {
    krolla().number = 9;  // point 5, on the ground floor
    krolla().newNav();
    // The point she goes on to is drawn, and may lie across the house: she is given the time for
    // two long walks and their waits.
    std::set<int> waitedAt;
    for (int i = 0; i < 150 * 50 && waitedAt.size() < 2; ++i) {
        step();
        if (krolla().waypointStop) waitedAt.insert(pointOf(krolla().target.get()));
    }
    EXPECT_TRUE(waitedAt.count(5)) << "she reached point 5 and waited there";
    EXPECT_GE(waitedAt.size(), 2u) << "and went on to another point and waited there too";
}

TEST_F(KrollaPatrol, standing_still_for_40_seconds_sends_her_to_a_new_point) {
    krolla().walkSpeed = 0;  // nothing moves her
    krolla().number = 9;
    krolla().newNav();
    seconds(1);
    krolla().safeTimer = 0;
    krolla().safeTimerStandStill = 0;
    seconds(39);
    EXPECT_GT(krolla().safeTimer, 38.5f);
    seconds(1.1f);
    EXPECT_LT(krolla().safeTimer, 1.5f) << "the watchdog fired and started her afresh";
    EXPECT_FALSE(krolla().KrollaMoving);
}

TEST_F(KrollaPatrol, walking_for_80_seconds_without_arriving_sends_her_to_a_new_point) {
    // Out behind the house, six units short of point 16, so that no door on her way stops her
    // (where the day opening put her depends on every draw made before).
    platform::Transform& far = krolla().patrolPoint(16);
    const Vec3 start = far.position() + Vec3(0, 0, -6);
    const auto path =
        platform::nav::findPath(*world->system<platform::nav::NavigationSystem>().navMesh(), start, far.position());
    ASSERT_FALSE(path.empty());
    ASSERT_LT(glm::distance(path.front(), start), 0.5f) << "she stands on the walkable ground";
    standAt(start, far.position(), &far);
    krolla().walkSpeed = 0.05f;  // she crawls toward it and never gets there
    krolla().number = 31;        // point 16
    krolla().newNav();
    seconds(1);
    krolla().safeTimer = 0;
    seconds(79);
    EXPECT_TRUE(krolla().KrollaMoving);
    EXPECT_GT(krolla().safeTimer, 78.5f) << "moving, the 40 s limit does not apply";
    seconds(1.1f);
    EXPECT_LT(krolla().safeTimer, 1.5f);
}

}  // namespace
