/*
 * Simulation tests for rigid bodies. Each test places boxes through the fixture, changes fields or
 * calls methods on their Rigidbody, runs a number of fixed steps and then reads back positions and
 * velocities. A step is 0.02 s, so the expected figures follow from plain arithmetic on time,
 * speed and mass. Pushes and moves asked for between steps are checked after the next step, which
 * is why a steps() call stands between most changes and their assertions.
 */
#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

class RigidBodies : public PhysicsTest {};

TEST_F(RigidBodies, body_falls_onto_the_floor_and_comes_to_rest) {
    floor();
    GameObject& c = crate("crate", Vec3(0, 3, 0), 0.5f);
    auto* body = c.getComponent<physics::Rigidbody>();
    // Ten steps are 0.2 s, so passing -1 needs a mean downward acceleration above 5: the body is
    // in free fall, not just nudged.
    steps(10);
    EXPECT_LT(body->velocity.y, -1);
    EXPECT_LT(c.transform().position().y, 3);
    steps(200);
    // A crate of edge 0.5 resting on a floor whose top is at 0 has its centre at 0.25. The
    // remaining 200 steps, 4 s, cover the fall and the settling that sleep needs.
    EXPECT_NEAR(c.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(glm::length(body->velocity), 0, 0.05f);
    EXPECT_TRUE(body->isSleeping());
}

TEST_F(RigidBodies, kinematic_switch_holds_and_releases_the_body) {
    GameObject& c = crate("crate", Vec3(0, 3, 0), 0.5f, true);
    auto* body = c.getComponent<physics::Rigidbody>();
    steps(20);
    // Exact equality on purpose: a kinematic body must not drift at all under gravity, not even by
    // a rounding error.
    EXPECT_EQ(c.transform().position(), Vec3(0, 3, 0));
    body->isKinematic = false;
    steps(20);
    const float fallen = c.transform().position().y;
    EXPECT_LT(fallen, 2.5f);
    // The body is falling when it is switched back. The tight bound below shows that its leftover
    // speed no longer carries it.
    body->isKinematic = true;
    steps(10);
    EXPECT_NEAR(c.transform().position().y, fallen, 1e-4);
    // A kinematic body follows its object.
    c.transform().setPosition(Vec3(4, 1, 0));
    steps(1);
    EXPECT_NEAR(body->position().x, 4, 1e-5);
}

TEST_F(RigidBodies, force_modes_change_velocity_as_their_units_say) {
    struct Case {
        physics::ForceMode mode;
        float mass;
        float expected;  // x speed after one step of a push of 10 along x
    } cases[] = {
        {physics::ForceMode::Force, 2, 10.0f / 2 * 0.02f},
        {physics::ForceMode::Acceleration, 2, 10 * 0.02f},
        {physics::ForceMode::Impulse, 2, 10.0f / 2},
        {physics::ForceMode::VelocityChange, 2, 10},
    };
    // The mass of 2 tells the modes apart. A push of 10 gives 10 / 2 * 0.02 = 0.1 as a Force, 0.2
    // as an Acceleration (mass left out), 5 as an Impulse (time left out) and 10 as a
    // VelocityChange (both left out).
    for (const Case& k : cases) {
        GameObject& c = crate("crate", Vec3(0, 10, 0), 0.5f);
        auto* body = c.getComponent<physics::Rigidbody>();
        body->mass = k.mass;
        // Without gravity the crate stays clear of everything, and the push is the one thing
        // acting on it.
        body->useGravity = false;
        steps(1);
        body->addForce(Vec3(10, 0, 0), k.mode);
        steps(1);
        EXPECT_NEAR(body->velocity.x, k.expected, 1e-3) << static_cast<int>(k.mode);
        // Destruction is carried out during the following step, so that step must run before the
        // next case puts its crate in the same spot.
        world.destroy(c);
        steps(1);
    }
}

TEST_F(RigidBodies, explosion_pushes_away_and_fades_with_distance) {
    GameObject& nearBox = crate("near", Vec3(2, 0, 0), 0.5f);
    GameObject& farBox = crate("far", Vec3(-6, 0, 0), 0.5f);
    GameObject& outside = crate("outside", Vec3(0, 0, 12), 0.5f);
    for (GameObject* o : {&nearBox, &farBox, &outside}) {
        auto* b = o->getComponent<physics::Rigidbody>();
        b->useGravity = false;
        // The push fades linearly with the distance of the body's centre: at 2 of radius 10 it is
        // 10 * (1 - 0.2) = 8 and at 6 it is 4, pointing away from the origin, hence -4 for the box
        // on the negative side. The box at 12 lies beyond the radius and gets exactly nothing.
        b->addExplosionForce(10, Vec3(0), 10, 0, physics::ForceMode::VelocityChange);
    }
    steps(1);
    EXPECT_NEAR(nearBox.getComponent<physics::Rigidbody>()->velocity.x, 8, 1e-3);
    EXPECT_NEAR(farBox.getComponent<physics::Rigidbody>()->velocity.x, -4, 1e-3);
    EXPECT_EQ(outside.getComponent<physics::Rigidbody>()->velocity, Vec3(0));
    // The upward modifier lifts.
    auto* b = nearBox.getComponent<physics::Rigidbody>();
    b->velocity = Vec3(0);
    // With the blast at the body's own centre there is no outward direction, so the modifier alone
    // decides where the push goes. Radius 0 does not cancel it: the full 10 arrives along y.
    b->addExplosionForce(10, b->position(), 0, 1, physics::ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(b->velocity.y, 10, 1e-3);
}

TEST_F(RigidBodies, live_fields_gravity_rotation_freeze_and_teleport) {
    GameObject& c = crate("crate", Vec3(0, 5, 0), 0.5f);
    auto* body = c.getComponent<physics::Rigidbody>();
    body->useGravity = false;
    body->velocity = Vec3(0, 0, 2);
    body->freezeRotation = true;
    // A strong spin is asked for while rotation is frozen; the angular velocity checked below must
    // stay at zero.
    body->addTorque(Vec3(0, 50, 0), physics::ForceMode::Impulse);
    // 50 steps are 1 s, so a speed of 2 along z covers 2 units, while y stays at 5 because gravity
    // is off.
    steps(50);
    EXPECT_NEAR(c.transform().position().z, 2, 0.05f);
    EXPECT_NEAR(c.transform().position().y, 5, 1e-4);
    EXPECT_NEAR(glm::length(body->angularVelocity), 0, 1e-5);
    // Game code moving the object teleports the body and keeps its velocity.
    c.transform().setPosition(Vec3(10, 5, 0));
    steps(1);
    EXPECT_NEAR(c.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(body->velocity.z, 2, 1e-4);
    // movePosition on a dynamic body puts it there at the next step.
    body->movePosition(Vec3(-3, 5, 0));
    steps(1);
    EXPECT_NEAR(c.transform().position().x, -3, 1e-4);
}

TEST_F(RigidBodies, kinematic_body_moved_into_a_dynamic_one_pushes_it) {
    floor();
    GameObject& pusher = crate("pusher", Vec3(-2, 0.5f, 0), 1, true);
    GameObject& target = crate("target", Vec3(0, 0.5f, 0), 1);
    // Lets the target settle on the floor before it is pushed.
    steps(20);
    auto* body = pusher.getComponent<physics::Rigidbody>();
    for (int i = 0; i < 50; ++i) {
        // The goal is worked out from the start point each time, so errors don't add up: 50 moves
        // of 0.05 end at -2 + 2.5 = 0.5. At 0.05 per step the pusher travels at 2.5 units per
        // second.
        body->movePosition(Vec3(-2 + 0.05f * static_cast<float>(i + 1), 0.5f, 0));
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4);
    // The pusher's front face ends at 0.5 + 0.5 = 1, so a target of edge 1 must have its centre
    // near 1.5 or beyond; 1.4 leaves room for slight overlap.
    EXPECT_GT(target.transform().position().x, 1.4f);
    // Put down far away next to a resting body, it does not fling it.
    GameObject& resting = crate("resting", Vec3(20, 0.5f, 0), 1);
    steps(50);
    // The faces meet at 19.7 and 19.5, an overlap of 0.2. The jump is 18.7 units long; read as
    // motion over one step it would be 935 units per second, and the bounds below show that no
    // such speed reaches the resting crate.
    pusher.transform().setPosition(Vec3(19.2f, 0.5f, 0));  // overlapping it a little
    steps(30);
    EXPECT_LT(glm::length(resting.getComponent<physics::Rigidbody>()->velocity), 3);
    EXPECT_LT(resting.transform().position().x, 21);
}

TEST_F(RigidBodies, a_body_gathers_the_colliders_of_its_object_and_rays_name_the_one_hit) {
    GameObject& o = world.createObject("dumbbell");
    o.transform().setPosition(Vec3(0, 5, 0));
    auto& left = o.addComponent<physics::SphereCollider>();
    left.center = Vec3(-2, 0, 0);
    auto& right = o.addComponent<physics::BoxCollider>();
    right.center = Vec3(2, 0, 0);
    // Added after both colliders, so the body has to pick up those already on the object. No step
    // is run before the rays: queries see the new colliders and their offset centres at once.
    auto& body = o.addComponent<physics::Rigidbody>();
    body.isKinematic = true;
    auto hitL = physics.raycast(Vec3(-2, 10, 0), Vec3(0, -1, 0));
    auto hitR = physics.raycast(Vec3(2, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hitL && hitR);
    EXPECT_EQ(hitL->collider, &left);
    EXPECT_EQ(hitR->collider, &right);
    EXPECT_EQ(hitL->rigidbody, &body);
    EXPECT_EQ(left.attachedRigidbody(), &body);
}

TEST_F(RigidBodies, sleeping_bodies_wake_when_the_ground_under_them_goes_or_moves) {
    floor();
    GameObject& plank = box("plank", Vec3(0, 2, 0), Vec3(3, 0.2f, 3));
    GameObject& board = box("board", Vec3(6, 2, 0), Vec3(3, 0.2f, 3));
    GameObject& a = crate("a", Vec3(0, 2.5f, 0), 0.5f);
    GameObject& b = crate("b", Vec3(6, 2.5f, 0), 0.5f);
    steps(200);
    // Asserted, not just expected: if the crates were still awake, their later fall would say
    // nothing about waking.
    ASSERT_TRUE(a.getComponent<physics::Rigidbody>()->isSleeping());
    ASSERT_TRUE(b.getComponent<physics::Rigidbody>()->isSleeping());
    // The supports have no bodies of their own, so nothing collides with the sleepers to wake
    // them. One support vanishes; the other moves 10 along z, well clear of its crate as it
    // reaches only 1.5 from its centre.
    plank.setActive(false);
    board.transform().setPosition(Vec3(6, 2, 10));
    steps(100);
    // Both crates end on the real floor at half their edge, 0.25. A crate left asleep would still
    // hang near 2.35, on top of a plank that is gone.
    EXPECT_NEAR(a.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
}

}  // namespace
