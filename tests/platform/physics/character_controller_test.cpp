/*
 * Drives the character controller through small scenes and checks where it ends up: on floors,
 * slopes and steps, against walls, in free fall, on a moving platform or with colliders attached
 * to it. Movement comes either from Walker, whose fixedUpdate turns a wanted velocity and an
 * accumulated fall into one move per fixed step, or from direct calls to move and simpleMove.
 * Results are read back as the object's position, taken as the feet, and as the grounded state and
 * collision flags. The step and slope tests build a separate world for each case.
 */
#include <functional>

#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

// One step of 0.02 s, so 50 steps make a second; the distances expected below follow from that.
constexpr float kDt = 0.02f;
const Vec3 kGravity(0, -9.81f, 0);

// A behaviour that walks its mover the way the player controller does: each fixed step it moves
// by (wanted velocity + accumulated fall + gravity) × dt, clearing the fall on ground.
class Walker : public platform::Behaviour {
public:
    Vec3 wanted{0};
    Vec3 fall{0};
    // Adds up only the steps that end off the ground, so the landing step is not counted.
    float timeInAir = 0;
    int steps = 0;
    void fixedUpdate() override {
        auto* cc = getComponent<physics::CharacterController>();
        // This reads the state left by the last move; the check after the move reads the new one
        // and clears the fall on landing. In the first step off the ground the fall becomes 0.196,
        // so the move is (0.196 + 9.81) × 0.02, about 0.2 down.
        if (!cc->isGrounded()) fall += kGravity * kDt;
        // Because gravity is also added as a constant velocity, a standing walker is still pressed
        // down by about 0.196 a step. Without it a grounded move would have no downward part with
        // which to find the floor again.
        cc->move((wanted + fall + kGravity) * kDt);
        if (cc->isGrounded()) {
            fall = Vec3(0);
        } else {
            timeInAir += kDt;
        }
        ++steps;
    }
};

class CharacterMover : public PhysicsTest {
protected:
    // A ramp rising toward +Z at `degrees`, its foot at z = `foot` on the floor.
    void ramp(float degrees, float foot) {
        const float length = 12, thickness = 0.4f;
        const platform::Quat r = platform::math::fromEuler(Vec3(-degrees, 0, 0));
        const Vec3 lowerEdge(0, 0, foot);
        // Goes half the thickness down and half the length along the tilted box's own axes, so
        // that the top face, not the middle, starts at the foot. At 45 degrees with the foot at 5,
        // the surface at z = 8 is 3 high.
        const Vec3 center = lowerEdge + r * Vec3(0, -thickness / 2, length / 2);
        box("ramp", center, Vec3(6, thickness, length), Vec3(-degrees, 0, 0));
    }
    Walker& walker(physics::CharacterController& cc, const Vec3& wanted = Vec3(0)) {
        auto& w = cc.gameObject().addComponent<Walker>();
        w.wanted = wanted;
        return w;
    }
    Vec3 feet(const physics::CharacterController& cc) const { return cc.transform().position(); }
};

TEST_F(CharacterMover, stands_grounded_on_a_floor_and_not_in_the_air) {
    floor();
    auto& standing = mover(Vec3(0, 0.1f, 0));
    // This one gets no walker, so nothing moves it until the direct call to move below, which
    // meets nothing and returns None.
    auto& flying = mover(Vec3(5, 10, 0));
    walker(standing);
    steps(3);
    EXPECT_TRUE(standing.isGrounded());
    EXPECT_FALSE(flying.isGrounded());
    EXPECT_EQ(flying.move(Vec3(0, -0.1f, 0)), physics::None);
    EXPECT_NEAR(feet(standing).y, standing.skinWidth, 0.01f);
}

TEST_F(CharacterMover, does_not_drift_while_standing_still_on_a_floor_or_a_45_degree_slope) {
    floor();
    ramp(45, 5);
    auto& onFloor = mover(Vec3(-5, 0.1f, 0));
    auto& onSlope = mover(Vec3(0, 3.2f, 8));
    onSlope.slopeLimit = 50;
    walker(onFloor);
    walker(onSlope);
    steps(25);  // settle
    ASSERT_TRUE(onSlope.isGrounded());
    const Vec3 floorStart = feet(onFloor), slopeStart = feet(onSlope);
    float worst = 0;
    for (int i = 0; i < 500; ++i) {
        steps(1);
        // Measured from the settled positions and not from step to step, so a slow creep over the
        // 500 steps adds up and is caught.
        worst = std::max({worst, glm::length(feet(onFloor) - floorStart), glm::length(feet(onSlope) - slopeStart)});
        ASSERT_TRUE(onFloor.isGrounded() && onSlope.isGrounded()) << "step " << i;
    }
    EXPECT_LT(worst, 0.01f);
}

TEST_F(CharacterMover, slides_along_a_wall_met_at_45_degrees) {
    floor();
    // The near face is at 2.5 - 0.5 = 2, hence the 2 - radius in the checks.
    box("wall", Vec3(2.5f, 1, 0), Vec3(1, 2, 40));
    auto& cc = mover(Vec3(0, 0.1f, 0));
    walker(cc, glm::normalize(Vec3(1, 0, 1)) * 6.0f);
    steps(50);
    EXPECT_LE(feet(cc).x, 2 - cc.radius);
    EXPECT_GT(feet(cc).x, 2 - cc.radius - cc.skinWidth - 0.05f);
    EXPECT_GT(feet(cc).z, 3.8f);  // about 6 × cos 45° per second along the wall
    EXPECT_TRUE(cc.collisionFlags() & physics::Sides);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterMover, steps_up_to_its_step_offset_and_no_higher) {
    // stepOffset is 0.09 in each case. The last one shows that it does not grow with the object's
    // scale: 0.09 × 1.55 would be about 0.14 and let a step of 0.12 be climbed, yet that step has
    // to block.
    struct Case {
        float step;
        float height, radius, scale;
        bool climbs;
    } cases[] = {
        {0.09f, 2, 0.5f, 1, true},          {0.3f, 2, 0.5f, 1, false},         {0.09f, 2.55f, 0.5f, 1.55f, true},
        {0.3f, 2.55f, 0.5f, 1.55f, false},  {0.2f, 2.55f, 0.5f, 1.55f, false}, {0.05f, 2.55f, 0.5f, 1.55f, true},
        {0.12f, 2.55f, 0.5f, 1.55f, false},
    };
    for (const Case& k : cases) {
        platform::World w;
        auto& phys = w.system<physics::PhysicsWorld>();
        (void)phys;
        GameObject& ground = w.createObject("floor");
        ground.transform().setPosition(Vec3(0, -0.5f, 0));
        ground.addComponent<physics::BoxCollider>().size = Vec3(40, 1, 40);
        GameObject& stepBox = w.createObject("step");
        stepBox.transform().setPosition(Vec3(0, k.step / 2, 13));
        stepBox.addComponent<physics::BoxCollider>().size = Vec3(10, k.step, 20);  // from z = 3 on
        GameObject& o = w.createObject("player");
        o.transform().setLocalScale(Vec3(k.scale));
        auto& cc = o.addComponent<physics::CharacterController>();
        cc.height = k.height;
        cc.radius = k.radius;
        // Half the height puts the bottom of the capsule at the object's origin, so the position
        // can be read as the feet.
        cc.center = Vec3(0, k.height / 2, 0);
        cc.stepOffset = 0.09f;
        cc.slopeLimit = 50;
        cc.skinWidth = 0.02f;
        auto& walk = o.addComponent<Walker>();
        walk.wanted = Vec3(0, 0, 6);
        for (int i = 0; i < 100; ++i) w.frame(kDt);
        const Vec3 at = o.transform().position();
        // Two seconds at speed 6 would lead to about z = 12. The step's front is at 13 - 10 = 3,
        // so a walker beyond 4 is up on the step and one below 3 was held by it.
        if (k.climbs) {
            EXPECT_GT(at.z, 4) << "step " << k.step << " scale " << k.scale;
            EXPECT_NEAR(at.y, k.step + cc.skinWidth, 0.03f) << "step " << k.step << " scale " << k.scale;
        } else {
            EXPECT_LT(at.z, 3) << "step " << k.step << " scale " << k.scale;
            EXPECT_LT(at.y, 0.05f) << "step " << k.step << " scale " << k.scale;
        }
        EXPECT_TRUE(cc.isGrounded());
    }
}

TEST_F(CharacterMover, climbs_slopes_up_to_its_limit_and_is_stopped_by_steeper_ones) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{30, true}, {45, true}, {60, false}, {75, false}};
    for (const Case& k : cases) {
        platform::World w;
        GameObject& ground = w.createObject("floor");
        ground.transform().setPosition(Vec3(0, -0.5f, 0));
        ground.addComponent<physics::BoxCollider>().size = Vec3(40, 1, 40);
        const float length = 12, thickness = 0.4f;
        const platform::Quat r = platform::math::fromEuler(Vec3(-k.degrees, 0, 0));
        GameObject& slope = w.createObject("ramp");
        slope.transform().setPosition(Vec3(0, 0, 2) + r * Vec3(0, -thickness / 2, length / 2));
        slope.transform().setRotation(r);
        slope.addComponent<physics::BoxCollider>().size = Vec3(6, thickness, length);
        GameObject& o = w.createObject("player");
        o.transform().setLocalScale(Vec3(1.55f));
        auto& cc = o.addComponent<physics::CharacterController>();
        cc.height = 2.55f;
        cc.radius = 0.5f;
        cc.center = Vec3(0, 1.275f, 0);
        cc.stepOffset = 0.09f;
        cc.slopeLimit = 50;
        o.addComponent<Walker>().wanted = Vec3(0, 0, 6);
        float highest = 0;
        for (int i = 0; i < 150; ++i) {
            w.frame(kDt);
            // The highest point is kept because the run can carry a climber past the ramp: 3 s at
            // speed 6 is 18 units, while the 30 degree ramp ends near z = 2 + 12 × cos 30°, about
            // 12.4, with a drop behind it.
            highest = std::max(highest, o.transform().position().y);
        }
        if (k.climbs)
            EXPECT_GT(highest, 2.5f) << k.degrees << " degrees";
        else
            EXPECT_LT(highest, 0.3f) << k.degrees << " degrees";
    }
}

TEST_F(CharacterMover, time_in_the_air_matches_a_free_fall) {
    floor();
    const float height = 5;
    auto& cc = mover(Vec3(0, height + 0.08f, 0));
    auto& walk = walker(cc);
    while (!cc.isGrounded() && walk.steps < 200) steps(1);
    // The controller adds one step of gravity on top of the fall it accumulates: it falls as if it
    // started at g × 1 s, so h = g t + g t² / 2.
    const float g = 9.81f;
    // Solved for t with h = 5 this gives (-9.81 + 13.94) / 9.81, about 0.42 s or 21 steps; an
    // error of 2.5 steps is allowed.
    EXPECT_NEAR(walk.timeInAir, (-g + std::sqrt(g * g + 2 * g * height)) / g, 2.5f * kDt);
    EXPECT_NEAR(feet(cc).y, cc.skinWidth, 0.01f);

    // simpleMove falls the same way.
    auto& other = mover(Vec3(10, height + 0.08f, 0));
    // The time expected here is that of a plain fall from rest, √(2h / g), about 1.01 s. The world
    // is not stepped in this loop, so one call stands for one deltaTime, and the cap of 200 ends
    // the loop if there is no landing.
    int n = 0;
    while (!other.simpleMove(Vec3(0)) && n < 200) ++n;
    EXPECT_NEAR(static_cast<float>(n) * world.time().deltaTime(), std::sqrt(2 * height / g),
                3 * world.time().deltaTime());
}

TEST_F(CharacterMover, never_tunnels_through_a_thin_wall_at_10_units_per_second) {
    floor();
    box("wall", Vec3(0, 1, 3), Vec3(10, 2, 0.05f));
    auto& straight = mover(Vec3(0, 0.1f, 0));
    walker(straight, Vec3(0, 0, 10));
    auto& slanted = mover(Vec3(-3, 0.1f, 0));
    walker(slanted, glm::normalize(Vec3(0.3f, 0, 1)) * 10.0f);
    // A step covers 0.2, four times the wall's thickness of 0.05, so comparing end positions alone
    // could miss the wall. Checking after each step also catches a mover that is beyond it only
    // for a moment.
    for (int i = 0; i < 150; ++i) {
        steps(1);
        ASSERT_LT(feet(straight).z, 3 - straight.radius) << "step " << i;
        ASSERT_LT(feet(slanted).z, 3 - slanted.radius) << "step " << i;
    }
}

TEST_F(CharacterMover, pushes_a_dynamic_body_it_walks_into) {
    floor();
    GameObject& shelf = crate("shelf", Vec3(0, 0.5f, 3), 1);
    shelf.getComponent<physics::Rigidbody>()->mass = 20;
    auto& cc = mover(Vec3(0, 0.1f, 0));
    walker(cc, Vec3(0, 0, 3));
    steps(100);
    EXPECT_GT(shelf.transform().position().z, 4.5f);
    // Beyond the shelf's starting place, so the mover followed the shelf and was not simply
    // stopped by it.
    EXPECT_GT(feet(cc).z, 3);
}

TEST_F(CharacterMover, disabled_it_neither_moves_nor_collides_nor_triggers) {
    floor();
    auto& cc = mover(Vec3(0, 0.1f, 0));
    steps(1);
    cc.setEnabled(false);
    EXPECT_EQ(cc.move(Vec3(1, 0, 0)), physics::None);
    EXPECT_EQ(feet(cc), Vec3(0, 0.1f, 0));
    EXPECT_FALSE(physics.raycast(Vec3(0, 1, -5), Vec3(0, 0, 1)));
    GameObject& falling = crate("crate", Vec3(0, 4, 0), 0.5f);
    steps(100);
    EXPECT_NEAR(falling.transform().position().y, 0.25f, 0.02f);  // fell through where the mover stands
    cc.setEnabled(true);
    // No step runs between enabling and this ray. It passes at height 1, above the crate, which is
    // 0.5 high and rests on the floor, so what it hits is the mover.
    ASSERT_TRUE(physics.raycast(Vec3(0, 1, -5), Vec3(0, 0, 1)));
}

TEST_F(CharacterMover, follows_teleports_and_rides_a_moving_parent) {
    floor();
    GameObject& platformObject = box("platform", Vec3(0, 0.25f, 0), Vec3(4, 0.5f, 4));
    auto& cc = mover(Vec3(0, 0.6f, 0));
    walker(cc);
    steps(5);
    ASSERT_TRUE(cc.isGrounded());
    cc.transform().setParent(&platformObject.transform());
    for (int i = 0; i < 50; ++i) {
        // Fifty moves add up to 2 along x and 1 upward. The platform's top goes from 0.5 to 1.5,
        // which gives the feet expected below.
        platformObject.transform().setPosition(platformObject.transform().position() + Vec3(0.04f, 0.02f, 0));
        steps(1);
    }
    EXPECT_NEAR(feet(cc).x, 2, 0.01f);
    EXPECT_NEAR(feet(cc).y, 1.5f + cc.skinWidth, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
    cc.transform().setParent(nullptr);
    cc.transform().setPosition(Vec3(10, 0.1f, 10));
    steps(2);
    EXPECT_NEAR(feet(cc).x, 10, 1e-4);
    // Checks that the collider followed the teleport and not just the transform.
    auto hit = physics.raycast(Vec3(10, 1, 5), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &cc);
}

TEST_F(CharacterMover, shape_changes_at_run_time_let_it_crouch_under_a_beam) {
    floor();
    // The underside is at 1.75 - 0.25 = 1.5, which stops the mover at its first height and lets it
    // pass at 1.2.
    box("beam", Vec3(0, 1.75f, 3), Vec3(10, 0.5f, 0.5f));
    auto& cc = mover(Vec3(0, 0.1f, 0));
    auto& walk = walker(cc, Vec3(0, 0, 4));
    steps(50);
    EXPECT_LT(feet(cc).z, 3);
    EXPECT_TRUE(cc.collisionFlags() & physics::Sides);
    cc.height = 1.2f;
    // The centre goes down to half the new height, which keeps the capsule's bottom at the feet.
    cc.center = Vec3(0, 0.6f, 0);
    steps(50);
    EXPECT_GT(feet(cc).z, 4);
    // Rising into the beam reports it above.
    walk.wanted = Vec3(0);
    // Under the beam the head is at 0.1 + 1.2 = 1.3, so a rise of 1 meets the underside after
    // about 0.2.
    cc.transform().setPosition(Vec3(0, 0.1f, 3));
    EXPECT_TRUE(cc.move(Vec3(0, 1, 0)) & physics::Above);
}

TEST_F(CharacterMover, ignored_colliders_and_layers_do_not_block_it) {
    floor();
    GameObject& glass = box("glass", Vec3(0, 1, 2), Vec3(4, 2, 0.2f));
    GameObject& ghostWall = box("ghost", Vec3(5, 1, 2), Vec3(4, 2, 0.2f));
    ghostWall.setLayer(7);
    auto& a = mover(Vec3(0, 0.1f, 0));
    auto& b = mover(Vec3(5, 0.1f, 0));
    // Two separate ways past a wall: a is paired with one collider, while b relies on its layer 0
    // being set against layer 7. In one second at speed 5 both can get well past the far faces at
    // z = 2.1.
    physics.ignoreCollision(a, *glass.getComponent<physics::Collider>());
    physics.ignoreLayerCollision(0, 7);
    walker(a, Vec3(0, 0, 5));
    walker(b, Vec3(0, 0, 5));
    steps(50);
    EXPECT_GT(feet(a).z, 4);
    EXPECT_GT(feet(b).z, 4);
}

TEST_F(CharacterMover, walks_straight_past_the_solid_colliders_it_carries) {
    floor();
    struct Case {
        const char* carried;
        std::function<GameObject&(GameObject& mover)> attach;
    };
    auto child = [&](GameObject& parent, const char* name, const Vec3& at) -> GameObject& {
        GameObject& o = world.createObject(name, &parent.transform());
        o.transform().setLocalPosition(at);
        return o;
    };
    const Case cases[] = {
        {"a hand box inside the capsule",
         [&](GameObject& m) -> GameObject& {
             GameObject& hand = child(m, "hand", Vec3(0.3f, 1.2f, 0.3f));
             hand.addComponent<physics::BoxCollider>().size = Vec3(0.3f);
             return hand;
         }},
        {"a sight point sphere at the head",
         [&](GameObject& m) -> GameObject& {
             GameObject& eye = child(m, "head", Vec3(0, 1.8f, 0));
             eye.addComponent<physics::SphereCollider>().radius = 0.1f;
             return eye;
         }},
        {"a box two levels down, ahead of the capsule",
         [&](GameObject& m) -> GameObject& {
             GameObject& tip = child(child(m, "arm", Vec3(0, 1, 0)), "tip", Vec3(0, 0, 0.6f));
             tip.addComponent<physics::BoxCollider>().size = Vec3(0.2f);
             return tip;
         }},
        {"a kinematic body on a child",
         [&](GameObject& m) -> GameObject& {
             GameObject& held = child(m, "held", Vec3(0.2f, 1, 0.55f));
             held.addComponent<physics::BoxCollider>().size = Vec3(0.3f);
             held.addComponent<physics::Rigidbody>().isKinematic = true;
             return held;
         }},
    };
    // The lanes are 6 apart, from -9 to 9, so the movers of earlier cases are out of the way and
    // beyond the end of the ray.
    float x = -9;
    for (const Case& c : cases) {
        auto& cc = mover(Vec3(x, 0.05f, 0));
        cc.gameObject().setLayer(8);  // as the player is, so that the ray below can pass him by
        GameObject& carried = c.attach(cc.gameObject());
        steps(1);
        // Fifty moves of 0.05 make 2.5 if nothing holds the mover back; a carried collider taken
        // for an obstacle would shorten that or push it aside.
        for (int i = 0; i < 50; ++i) cc.move(Vec3(0, 0, 0.05f));
        EXPECT_NEAR(feet(cc).z, 2.5f, 0.01f) << c.carried;
        EXPECT_NEAR(feet(cc).x, x, 0.01f) << c.carried;
        // The queries still see what it carries (the enemies' eyes look for the sight points).
        steps(1);
        const Vec3 at = carried.transform().position();
        // The carried objects must not take on the mover's layer 8, or this mask would hide them
        // as well.
        auto hit = physics.raycast(at + Vec3(3, 0, 0), Vec3(-1, 0, 0), 5, ~(1u << 8));
        ASSERT_TRUE(hit) << c.carried;
        EXPECT_EQ(hit->gameObject, &carried) << c.carried;
        x += 6;
    }
}

TEST_F(CharacterMover, stays_on_ground_walking_down_a_ramp_and_leaves_it_off_a_ledge) {
    floor();
    ramp(30, 0);
    auto& cc = mover(Vec3(0, 9 * std::tan(30 * platform::math::kDegToRad) + 0.1f, 9));
    cc.stepOffset = 0.09f;
    cc.slopeLimit = 50;
    // Counts the frames in which simpleMove returned false, that is, ended off the ground. No
    // Walker is attached here, so these calls do the walking.
    auto walk = [&](const Vec3& speed, int n) {
        int airborne = 0;
        for (int i = 0; i < n; ++i) {
            world.frame(kDt);
            airborne += !cc.simpleMove(speed);
        }
        return airborne;
    };
    walk(Vec3(0), 3);
    ASSERT_TRUE(cc.isGrounded());
    // Down the ramp at walking speed with only simpleMove's small push: the mover keeps to it.
    EXPECT_EQ(walk(Vec3(0, 0, -6), 40), 0);
    // 40 steps of 0.12 lead from z = 9 to about 4.2, where the ramp is 4.2 × tan 30°, about 2.4,
    // high.
    EXPECT_LT(feet(cc).y, 3);
    // Back up, then off its side: the floor is far below.
    walk(Vec3(0, 0, 6), 40);
    ASSERT_GT(feet(cc).y, 4);
    // The ramp is 6 wide, so its side is at x = 3. 35 steps of 0.12 reach about 4.2, and the few
    // steps beyond the side are too short a time to fall some 5 units to the floor.
    walk(Vec3(6, 0, 0), 35);
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_GT(feet(cc).x, 3.5f);
}

TEST_F(CharacterMover, is_pushed_out_of_a_wall_it_was_put_into_and_stops_in_a_corner) {
    floor();
    box("wallX", Vec3(2.5f, 1, 0), Vec3(1, 2, 10));
    box("wallZ", Vec3(0, 1, 2.5f), Vec3(10, 2, 1));
    auto& cc = mover(Vec3(1.8f, 0.1f, -2));  // half a radius inside wallX
    // The move points straight down and not out of the wall, so it is the controller that has to
    // resolve the overlap.
    cc.move(Vec3(0, -0.1f, 0));
    EXPECT_LE(feet(cc).x, 2 - cc.radius + 1e-3f);
    // Walking into the corner: it ends there and stays without jitter.
    walker(cc, glm::normalize(Vec3(1, 0, 1)) * 6.0f);
    steps(60);
    const Vec3 settled = feet(cc);
    for (float axis : {settled.x, settled.z}) {
        EXPECT_LE(axis, 2 - cc.radius);                         // never inside a wall
        EXPECT_GE(axis, 2 - cc.radius - cc.skinWidth - 0.01f);  // but right against it
    }
    float worst = 0;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        // Compared with the settled place over a further second, as two walls pushing back in turn
        // could make the mover tremble.
        worst = std::max(worst, glm::length(feet(cc) - settled));
    }
    EXPECT_LT(worst, 0.005f);
}

}  // namespace
