#include "platform/physics/character_joint.hpp"

#include <cmath>

#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

constexpr float kDegrees = 180.0f / 3.14159265f;

// A 2-unit bar hung by its top end at (0, 6, 0), from the world or from another bar.
class Joints : public PhysicsTest {
protected:
    physics::CharacterJoint& bar(const std::string& name, const Vec3& top, physics::Rigidbody* hangsFrom = nullptr) {
        GameObject& o = box(name, top - Vec3(0, 1, 0), Vec3(0.2f, 2, 0.2f));
        auto& body = o.addComponent<physics::Rigidbody>();
        body.mass = 2;
        body.angularDrag = 2;  // as a limb's is, so that it settles instead of swinging on
        auto& joint = o.addComponent<physics::CharacterJoint>();
        joint.connectedBody = hangsFrom;
        joint.anchor = Vec3(0, 1, 0);
        joint.axis = Vec3(0, 1, 0);       // twists about the bar
        joint.swingAxis = Vec3(1, 0, 0);  // swing 1 tips it toward +-z, swing 2 toward +-x
        joint.lowTwistLimit = -10;
        joint.highTwistLimit = 50;
        joint.swing1Limit = 30;
        joint.swing2Limit = 10;
        return joint;
    }
    static Vec3 topOf(const GameObject& o) { return o.transform().transformPoint(Vec3(0, 1, 0)); }
    // Degrees the bar leans away from hanging straight down, toward z and toward x.
    static float leanTowardZ(const GameObject& o) {
        Vec3 down = -o.transform().up();
        return std::atan2(std::abs(down.z), -down.y) * kDegrees;
    }
    static float leanTowardX(const GameObject& o) {
        Vec3 down = -o.transform().up();
        return std::atan2(std::abs(down.x), -down.y) * kDegrees;
    }
    // The turn about the bar's own axis, signed (counter-clockwise seen from above).
    static float twist(const GameObject& o) {
        const platform::Quat q = o.transform().rotation();
        return 2 * std::atan2(q.y, q.w) * kDegrees;
    }
};

TEST_F(Joints, a_bar_pushed_steadily_comes_to_rest_at_its_limit_and_keeps_its_anchor) {
    // Each push alone would turn the bar well past its limit; the joint stops it there.
    struct Case {
        const char* push;
        Vec3 forceAtBottom;
        Vec3 torque;
        float (*measure)(const GameObject&);
        float limit;  // where it comes to rest
    } cases[] = {
        {"toward z", {0, 0, 20}, {0, 0, 0}, leanTowardZ, 30},
        {"toward x", {20, 0, 0}, {0, 0, 0}, leanTowardX, 10},
        {"twisted one way", {0, 0, 0}, {0, 0.05f, 0}, twist, 50},
        {"twisted the other way", {0, 0, 0}, {0, -0.05f, 0}, twist, -10},
    };
    const float slack = 5;  // degrees: the solver holds a limit softly, a limb arriving passes it a little
    float x = -15;
    for (const Case& c : cases) {
        physics::CharacterJoint& joint = bar(c.push, Vec3(x, 6, 0));
        GameObject& o = joint.gameObject();
        const Vec3 pivot = topOf(o);
        auto& body = *o.getComponent<physics::Rigidbody>();
        float furthest = 0, drift = 0;
        for (int i = 0; i < 150; ++i) {
            body.addForceAtPosition(c.forceAtBottom, o.transform().transformPoint(Vec3(0, -1, 0)));
            body.addTorque(c.torque);
            steps(1);
            if (std::abs(c.measure(o)) > std::abs(furthest)) furthest = c.measure(o);
            drift = std::max(drift, glm::distance(topOf(o), pivot));
        }
        EXPECT_NEAR(c.measure(o), c.limit, slack) << c.push;
        EXPECT_LE(std::abs(furthest), std::abs(c.limit) + slack) << c.push;
        EXPECT_LT(drift, 0.05f) << c.push;
        x += 10;
    }
}

TEST_F(Joints, a_chain_hangs_together_and_holds_to_the_world_when_the_link_above_is_destroyed) {
    physics::CharacterJoint& upper = bar("upper", Vec3(0, 6, 0));
    physics::CharacterJoint& lower = bar("lower", Vec3(0, 4, 0), upper.gameObject().getComponent<physics::Rigidbody>());
    GameObject& below = lower.gameObject();
    steps(50);
    EXPECT_NEAR(topOf(below).y, 4, 0.05f);
    world.destroy(upper.gameObject());
    steps(50);
    EXPECT_NEAR(topOf(below).y, 4, 0.05f) << "held where it was";
    EXPECT_NEAR(below.transform().position().y, 3, 0.05f);
}

}  // namespace
