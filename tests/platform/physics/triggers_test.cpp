#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

// Writes every trigger and collision callback it gets to a shared journal.
std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

class Listener : public platform::Behaviour {
public:
    void onTriggerEnter(physics::Collider& other) override { note("enter", other); }
    void onTriggerStay(physics::Collider& other) override { note("stay", other); }
    void onTriggerExit(physics::Collider& other) override { note("exit", other); }
    void onCollisionEnter(const physics::Collision& c) override {
        events().push_back(name() + ":hit " + c.gameObject->name());
        lastHit = c;
    }
    physics::Collision lastHit;

private:
    void note(const char* what, physics::Collider& other) {
        events().push_back(name() + ":" + what + " " + other.gameObject().name());
    }
};

class PhysicsTriggers : public PhysicsTest {
protected:
    void SetUp() override { events().clear(); }
    // Events since the last call, then forgets them.
    std::vector<std::string> take() {
        auto e = events();
        events().clear();
        return e;
    }
    using Events = std::vector<std::string>;
};

TEST_F(PhysicsTriggers, volume_reports_enter_stay_and_exit_to_both_sides) {
    GameObject& volume = trigger("volume", Vec3(0), Vec3(2));
    volume.addComponent<Listener>();
    GameObject& body = crate("body", Vec3(0, 0, 5), 0.5f, true);
    body.addComponent<Listener>().setEnabled(false);  // disabled behaviours still hear triggers
    steps(1);
    EXPECT_EQ(take(), Events{});
    body.transform().setPosition(Vec3(0, 0, 0.5f));
    steps(1);
    EXPECT_EQ(take(), (Events{"volume:enter body", "body:enter volume"}));
    steps(2);
    EXPECT_EQ(take(), (Events{"volume:stay body", "body:stay volume", "volume:stay body", "body:stay volume"}));
    body.transform().setPosition(Vec3(0, 0, 5));
    steps(2);
    EXPECT_EQ(take(), (Events{"volume:exit body", "body:exit volume"}));
}

TEST_F(PhysicsTriggers, volumes_notice_only_bodies_and_movers) {
    GameObject& volume = trigger("volume", Vec3(0), Vec3(2));
    volume.addComponent<Listener>();
    box("static", Vec3(0.5f, 0, 0), Vec3(0.5f));
    trigger("otherVolume", Vec3(-0.5f, 0, 0), Vec3(0.5f));
    physics::CharacterController& cc = mover(Vec3(0, -0.5f, 0.3f), 1, 0.3f);
    crate("kinematic", Vec3(0, 0.5f, -0.5f), 0.3f, true);
    steps(1);
    auto e = take();
    std::sort(e.begin(), e.end());
    EXPECT_EQ(e, (Events{"volume:enter kinematic", "volume:enter mover"}));
    cc.gameObject().setActive(false);
    steps(1);
    EXPECT_EQ(take(), Events{"volume:stay kinematic"});
}

TEST_F(PhysicsTriggers, leaving_by_deactivation_disabling_or_destruction_sends_no_exit) {
    GameObject& volume = trigger("volume", Vec3(0), Vec3(4));
    volume.addComponent<Listener>();
    GameObject& hidden = crate("hidden", Vec3(1, 0, 0), 0.5f, true);
    GameObject& disabled = crate("disabled", Vec3(-1, 0, 0), 0.5f, true);
    GameObject& destroyed = crate("destroyed", Vec3(0, 0, 1), 0.5f, true);
    steps(1);
    EXPECT_EQ(take().size(), 3u);
    hidden.setActive(false);
    disabled.getComponent<physics::Collider>()->setEnabled(false);
    world.destroy(destroyed);
    steps(1);  // destruction waits for the end of the frame
    EXPECT_EQ(take(), Events{"volume:stay destroyed"});
    steps(2);
    EXPECT_EQ(take(), Events{});
    // Coming back inside is a fresh enter.
    hidden.setActive(true);
    disabled.getComponent<physics::Collider>()->setEnabled(true);
    steps(1);
    auto e = take();
    std::sort(e.begin(), e.end());
    EXPECT_EQ(e, (Events{"volume:enter disabled", "volume:enter hidden"}));
}

TEST_F(PhysicsTriggers, switching_the_volume_off_inside_sends_no_exit_and_on_again_enters) {
    GameObject& volume = trigger("volume", Vec3(0), Vec3(4));
    volume.addComponent<Listener>();
    crate("body", Vec3(0), 0.5f, true);
    steps(1);
    take();
    auto* c = volume.getComponent<physics::Collider>();
    c->setEnabled(false);
    steps(2);
    EXPECT_EQ(take(), Events{});
    c->setEnabled(true);
    steps(1);
    EXPECT_EQ(take(), Events{"volume:enter body"});
}

TEST_F(PhysicsTriggers, teleporting_into_a_volume_enters_on_the_next_step) {
    GameObject& volume = trigger("volume", Vec3(0, 0, 20), Vec3(2));
    volume.addComponent<Listener>();
    physics::CharacterController& cc = mover(Vec3(0));
    floor();
    steps(2);
    cc.transform().setPosition(Vec3(0, 0, 20));
    EXPECT_EQ(take(), Events{});
    steps(1);
    EXPECT_EQ(take(), Events{"volume:enter mover"});
}

TEST_F(PhysicsTriggers, deactivating_a_volume_from_its_own_callback_stops_the_rest) {
    class Closer : public platform::Behaviour {
    public:
        void onTriggerEnter(physics::Collider&) override {
            ++count;
            gameObject().setActive(false);
        }
        int count = 0;
    };
    GameObject& volume = trigger("volume", Vec3(0), Vec3(4));
    auto& closer = volume.addComponent<Closer>();
    crate("a", Vec3(1, 0, 0), 0.5f, true);
    crate("b", Vec3(-1, 0, 0), 0.5f, true);
    steps(2);
    EXPECT_EQ(closer.count, 1);
}

TEST_F(PhysicsTriggers, falling_body_reports_collision_enter_once_with_contact_and_normal) {
    floor();
    GameObject& ground = *world.find("floor");
    ground.addComponent<Listener>();
    GameObject& falling = crate("falling", Vec3(0, 2, 0), 0.5f);
    auto& listener = falling.addComponent<Listener>();
    steps(100);
    EXPECT_EQ(take(), (Events{"floor:hit falling", "falling:hit floor"}));
    ASSERT_FALSE(listener.lastHit.contacts.empty());
    EXPECT_NEAR(listener.lastHit.contacts[0].normal.y, 1, 1e-3);  // from the floor toward the body
    EXPECT_NEAR(listener.lastHit.contacts[0].point.y, 0, 0.06);
    EXPECT_LT(listener.lastHit.relativeVelocity.y, -4);  // hit the ground falling
}

TEST_F(PhysicsTriggers, ignored_pairs_and_layers_neither_collide_nor_trigger) {
    floor();
    GameObject& a = crate("a", Vec3(-2, 1, 0), 0.5f);
    GameObject& b = crate("b", Vec3(2, 1, 0), 0.5f);
    b.setLayer(8);
    physics.ignoreCollision(*a.getComponent<physics::Collider>(),
                            *world.find("floor")->getComponent<physics::Collider>());
    physics.ignoreLayerCollision(0, 8);
    steps(50);
    EXPECT_LT(a.transform().position().y, -2);  // fell through the floor
    EXPECT_LT(b.transform().position().y, -2);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(8, 0));
    EXPECT_EQ(physics.collisionMask(0) & (1u << 8), 0u);
    // Queries still see the floor.
    EXPECT_TRUE(physics.raycast(Vec3(-2, 5, 0), Vec3(0, -1, 0)));
}

}  // namespace
