/*
 * Gives physics tests a shared starting point: one world, its physics system, and helpers that
 * create an object, attach its collider or body and return a reference the test can go on
 * adjusting. Time moves only when a test calls for frames, so a scene can be fully set up first.
 * GoogleTest constructs a new fixture for each test, so objects do not carry over from one to the
 * next.
 */
#pragma once
// A small world builder for physics tests: boxes, bodies and movers at given places, stepped with
// the fixed time step.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/character_controller.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"

namespace fixtures {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;
namespace physics = platform::physics;

class PhysicsTest : public ::testing::Test {
protected:
    platform::World world;
    // Must stay declared after world: members initialise in declaration order, and this reference
    // is obtained from world.
    physics::PhysicsWorld& physics = world.system<physics::PhysicsWorld>();

    GameObject& box(const std::string& name, const Vec3& position, const Vec3& size, const Vec3& euler = Vec3(0)) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        o.addComponent<physics::BoxCollider>().size = size;
        return o;
    }
    // The slab is 1 thick and centred half a unit below y, so its top surface lies exactly at y.
    GameObject& floor(float y = 0) { return box("floor", Vec3(0, y - 0.5f, 0), Vec3(40, 1, 40)); }
    GameObject& trigger(const std::string& name, const Vec3& position, const Vec3& size) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        auto& c = o.addComponent<physics::BoxCollider>();
        c.size = size;
        c.isTrigger = true;
        return o;
    }
    // A dynamic (or kinematic) box body.
    GameObject& crate(const std::string& name, const Vec3& position, float size = 1, bool kinematic = false) {
        GameObject& o = box(name, position, Vec3(size));
        auto& b = o.addComponent<physics::Rigidbody>();
        b.isKinematic = kinematic;
        return o;
    }
    physics::CharacterController& mover(const Vec3& feet, float height = 2, float radius = 0.5f) {
        GameObject& o = world.createObject("mover");
        o.transform().setPosition(feet);
        auto& cc = o.addComponent<physics::CharacterController>();
        cc.height = height;
        cc.radius = radius;
        // Raises the capsule by half its height so that the object's position is at its feet; with
        // height 2 the centre is 1 above it.
        cc.center = Vec3(0, height / 2, 0);
        return cc;
    }
    // Frames of exactly one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
    }
};

}  // namespace fixtures
