/*
 * Exercises ray, line and sphere casts and sphere overlaps against a row of boxes laid out along
 * +Z before each test. The boxes differ in layer and in being solid or a trigger, so the name of
 * the object returned shows which filters were applied. Later tests add objects of their own
 * beside or behind the row, to cover casts that begin inside a collider and changes made between
 * queries. Most distances follow from the boxes being 1 unit wide: a front face is half a unit
 * nearer than the centre.
 */
#include <functional>
#include <optional>

#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

class PhysicsQueries : public PhysicsTest {
protected:
    // Along +Z from the origin: a trigger at 2, a box on layer 2 at 4, a plain box at 6, a box
    // on layer 9 at 8.
    void SetUp() override {
        trigger("volume", Vec3(0, 0, 2), Vec3(1));
        box("ignoreLayer", Vec3(0, 0, 4), Vec3(1)).setLayer(2);
        box("near", Vec3(0, 0, 6), Vec3(1));
        box("far", Vec3(0, 0, 8), Vec3(1)).setLayer(9);
    }
    // Reduces a result to a name, with "-" for no hit, so that hits and misses fit in one table of
    // expected strings.
    std::string rayHit(Vec3 direction, float maxDistance, physics::LayerMask mask) {
        auto hit = physics.raycast(Vec3(0), direction, maxDistance, mask);
        return hit ? hit->gameObject->name() : "-";
    }
};

// The lengths 5.4 and 5.6 bracket the front face of "near" at 6 - 0.5 = 5.5. With all layers the
// answer is still not "volume", since a trigger is skipped by default whatever the mask. A zero
// direction gives no hit.
TEST_F(PhysicsQueries, ray_cast_returns_the_nearest_solid_hit_within_its_mask_and_length) {
    struct Case {
        Vec3 direction;
        float maxDistance;
        physics::LayerMask mask;
        const char* expected;
    } cases[] = {
        {{0, 0, 1}, physics::kInfinity, physics::kDefaultLayers, "near"},
        {{0, 0, 25}, physics::kInfinity, physics::kDefaultLayers, "near"},  // length does not matter
        {{0, 0, 1}, physics::kInfinity, physics::kAllLayers, "ignoreLayer"},
        {{0, 0, 1}, physics::kInfinity, 1u << 9, "far"},
        {{0, 0, 1}, 5.4f, physics::kDefaultLayers, "-"},
        {{0, 0, 1}, 5.6f, physics::kDefaultLayers, "near"},
        {{0, 0, -1}, physics::kInfinity, physics::kAllLayers, "-"},
        {{0, 0, 0}, physics::kInfinity, physics::kAllLayers, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rayHit(c.direction, c.maxDistance, c.mask), c.expected)
            << "direction z " << c.direction.z << ", length " << c.maxDistance << ", mask " << c.mask;
}

TEST_F(PhysicsQueries, hit_reports_collider_point_normal_and_distance) {
    // The direction has length 2 but the distance expected is 5.5, so distances are in world units
    // and not in multiples of the direction.
    auto hit = physics.raycast(Vec3(0, 0.2f, 0), Vec3(0, 0, 2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, world.find("near")->getComponent<physics::Collider>());
    // A plain box has a collider but no Rigidbody, so there is no body to report.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3);
    EXPECT_NEAR(hit->point.z, 5.5f, 1e-3);
    EXPECT_NEAR(hit->point.y, 0.2f, 1e-3);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);
}

TEST_F(PhysicsQueries, line_sphere_and_overlap_queries_skip_triggers_and_masked_layers) {
    auto line = physics.linecast(Vec3(0), Vec3(0, 0, 7));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->gameObject->name(), "near");
    // The segment ends at z = 5, short of the face at 5.5. It does cross the box at 4, which the
    // default mask leaves out.
    EXPECT_FALSE(physics.linecast(Vec3(0), Vec3(0, 0, 5)));

    auto sphere = physics.sphereCast(Vec3(0.9f, 0, 0), 0.5f, Vec3(0, 0, 1));
    ASSERT_TRUE(sphere);  // passes beside the boxes' axis but its radius reaches "near"
    EXPECT_EQ(sphere->gameObject->name(), "near");
    // The centre passes 0.9 - 0.5 = 0.4 beside the box's edge. A sphere of radius 0.5 touches that
    // edge when it is still sqrt(0.25 - 0.16) = 0.3 short of the face, so it travels about 5.2.
    EXPECT_NEAR(sphere->distance, 5.5f - std::sqrt(0.25f - 0.16f), 0.04f);  // box edges are rounded by their margin
    // Here the gap is 1.1 - 0.5 = 0.6, more than the radius, so the sphere passes by.
    EXPECT_FALSE(physics.sphereCast(Vec3(1.1f, 0, 0), 0.5f, Vec3(0, 0, 1)));

    auto names = [](const std::vector<physics::Collider*>& cs) {
        std::string s;
        for (auto* c : cs) s += c->gameObject().name() + " ";
        return s;
    };
    // The sphere reaches z = 4.2, into the layer 2 box that begins at 3.5 but not as far as "near"
    // at 5.5.
    EXPECT_EQ(names(physics.overlapSphere(Vec3(0, 0, 2), 2.2f)), "");  // the volume and layer 2 only
    EXPECT_EQ(names(physics.overlapSphere(Vec3(0, 0, 2), 2.2f, physics::kAllLayers)), "ignoreLayer ");
    // Covers z from 5.3 to 8.5, which takes in "near" and "far" but not the layer 2 box ending at
    // 4.5. Comparing one joined string also fixes the order of the results.
    EXPECT_EQ(names(physics.overlapSphere(Vec3(0, 0, 6.9f), 1.6f, physics::kAllLayers)), "near far ");
}

TEST_F(PhysicsQueries, every_query_sees_trigger_volumes_only_when_asked_to) {
    // The volume at z = 2 stands in for a fixture a look ray recognises by name.
    using QT = physics::QueryTriggers;
    auto ray = [&](QT t) { return physics.raycast(Vec3(0), Vec3(0, 0, 1), 10, physics::kDefaultLayers, t); };
    auto line = [&](QT t) { return physics.linecast(Vec3(0), Vec3(0, 0, 7), physics::kDefaultLayers, t); };
    auto sphere = [&](QT t) {
        return physics.sphereCast(Vec3(0), 0.2f, Vec3(0, 0, 1), 10, physics::kDefaultLayers, t);
    };
    // The three casts take different arguments but return the same optional hit, so wrapping them
    // as functions of the trigger setting lets one loop check them all.
    struct Case {
        const char* query;
        std::function<std::optional<physics::RaycastHit>(QT)> cast;
    } cases[] = {{"ray", ray}, {"line", line}, {"sphere", sphere}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.cast(QT::Ignore)->gameObject->name(), "near") << c.query;
        auto hit = c.cast(QT::Collide);
        ASSERT_TRUE(hit) << c.query;
        EXPECT_EQ(hit->gameObject->name(), "volume") << c.query;
        EXPECT_TRUE(hit->collider->isTrigger) << c.query;
    }
    // A radius of 0.4 about the volume's centre stays inside it, 1.5 to 2.5 along z, so no other
    // collider can be found.
    auto overlapping = [&](QT t) { return physics.overlapSphere(Vec3(0, 0, 2), 0.4f, physics::kDefaultLayers, t); };
    EXPECT_TRUE(overlapping(QT::Ignore).empty());
    ASSERT_EQ(overlapping(QT::Collide).size(), 1u);
    EXPECT_EQ(overlapping(QT::Collide).front()->gameObject().name(), "volume");
}

TEST_F(PhysicsQueries, casts_starting_inside_a_collider_do_not_hit_it) {
    // Starts at the centre of "near". The ray leaves through its far side without reporting it and
    // goes on to "far".
    auto hit = physics.raycast(Vec3(0, 0, 6), Vec3(0, 0, 1), physics::kInfinity, physics::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "far");
    auto sphere = physics.sphereCast(Vec3(0, 0, 6), 0.2f, Vec3(0, 0, 1), physics::kInfinity, physics::kAllLayers);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->gameObject->name(), "far");
    // The player's roof ray starts at its feet, inside its own capsule: it finds the ceiling.
    box("ceiling", Vec3(20, 3.5f, 0), Vec3(4, 1, 4));
    auto& cc = mover(Vec3(20, 0, 0));
    // The capsule spans y from 0 to 2 and the ceiling's underside is at 3.5 - 0.5 = 3, so a
    // distance of 3 shows that the mover's own capsule was passed over. At x = 20 the row of boxes
    // is out of the way.
    auto roof = physics.raycast(cc.transform().position(), Vec3(0, 1, 0));
    ASSERT_TRUE(roof);
    EXPECT_EQ(roof->gameObject->name(), "ceiling");
    EXPECT_NEAR(roof->distance, 3, 1e-3);
    auto fromCenter = physics.sphereCast(Vec3(20, 1, 0), 0.3f, Vec3(0, 1, 0));
    ASSERT_TRUE(fromCenter);
    EXPECT_EQ(fromCenter->gameObject->name(), "ceiling");
}

TEST_F(PhysicsQueries, queries_see_colliders_at_once_and_follow_their_objects) {
    // Placed behind the origin, where the row has nothing, so that a ray toward -Z can meet only
    // this wall.
    GameObject& wall = box("wall", Vec3(0, 0, -3), Vec3(1));
    ASSERT_TRUE(physics.raycast(Vec3(0), Vec3(0, 0, -1)));  // no step needed
    wall.transform().setPosition(Vec3(0, 0, -9));
    // A moved transform is queried after a step here, unlike a newly made collider. The near face
    // is then at 9 - 0.5 = 8.5.
    steps(1);
    auto hit = physics.raycast(Vec3(0), Vec3(0, 0, -1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3);
    // Static geometry changing layer is seen by queries at once.
    GameObject& post = box("post", Vec3(0, 0, 3), Vec3(0.5f));
    steps(1);
    // No step follows, so the next two casts depend on the new layer being picked up at once: the
    // default mask now looks past the post, and the mask for layer 2 finds it.
    post.setLayer(2);
    EXPECT_EQ(physics.raycast(Vec3(0), Vec3(0, 0, 1))->gameObject->name(), "near");
    EXPECT_EQ(physics.raycast(Vec3(0), Vec3(0, 0, 1), physics::kInfinity, 1u << 2)->gameObject->name(), "post");
    wall.setActive(false);
    EXPECT_FALSE(physics.raycast(Vec3(0), Vec3(0, 0, -1)));
    // Active again before the collider is disabled, so that the second miss is due to the collider
    // alone.
    wall.setActive(true);
    wall.getComponent<physics::Collider>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast(Vec3(0), Vec3(0, 0, -1)));
}

}  // namespace
