/*
 * Tests which trigger and collision callbacks are sent, to whom and in what order. Listener
 * components write what they hear to one shared journal, and the tests run steps and compare the
 * journal with the exact lines they expect. Some scenes use box colliders placed at chosen memory
 * addresses, to show that neither callback order nor ignored pairs depend on where a collider
 * lies. The journal outlives each test, so it has to be emptied before a new scene starts.
 */
#include <algorithm>
#include <iterator>
#include <new>

#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

// Writes every trigger and collision callback it gets to a shared journal.
std::vector<std::string>& events() {
    // Built on first use and kept until the program ends, so lines from one test would show up in
    // the next without a clear.
    static std::vector<std::string> e;
    return e;
}

// Each line reads "listener:what other", with the hearer's name first: "volume:enter body" means
// that the volume was told about the body. Tests compare these strings exactly, so a change of
// format breaks them all.
class Listener : public platform::Behaviour {
public:
    void onTriggerEnter(physics::Collider& other) override { note("enter", other); }
    void onTriggerStay(physics::Collider& other) override { note("stay", other); }
    void onTriggerExit(physics::Collider& other) override { note("exit", other); }
    void onCollisionEnter(const physics::Collision& c) override {
        events().push_back(name() + ":hit " + c.gameObject->name());
        // Kept so that a test can look at contacts and speed after the step is over. A later hit
        // overwrites it.
        lastHit = c;
    }
    physics::Collision lastHit;

private:
    void note(const char* what, physics::Collider& other) {
        events().push_back(name() + ":" + what + " " + other.gameObject().name());
    }
};

// A box collider whose memory the test chooses: each new one takes the next slot of `order`, so
// two runs of one scene can lay their colliders out in opposite address orders, and a new
// collider can take the very place of a destroyed one.
class PlacedBox : public physics::BoxCollider {
public:
    // Only declared here: the body needs sizeof(PlacedSlot), which in turn needs the finished size
    // of PlacedBox.
    static void* operator new(std::size_t size);
    static void operator delete(void*) noexcept {}  // the slot is handed out again by `order`
    // Slot numbers still to be handed out, taken from the front. A test fills it before creating
    // boxes, one entry for each, with numbers from 0 to 7 whose slots hold no living collider.
    static inline std::vector<int> order;
};

// Raw storage for one PlacedBox, aligned for ordinary types, as memory returned by operator new
// has to be.
struct alignas(std::max_align_t) PlacedSlot {
    unsigned char bytes[sizeof(PlacedBox)];
};
// Elements of one array have rising addresses, so the slot number alone decides which of two
// colliders lies lower in memory.
PlacedSlot placedSlots[8];

void* PlacedBox::operator new(std::size_t size) {
    // Running out of slots throws instead of falling back to the heap, so a scene with more boxes
    // than planned fails at once and doesn't quietly lose its chosen layout.
    if (size > sizeof(PlacedSlot) || PlacedBox::order.empty()) throw std::bad_alloc();
    const int slot = order.front();
    order.erase(order.begin());
    return placedSlots[slot].bytes;
}

GameObject& placedBox(platform::World& world, const std::string& name, const Vec3& at, const Vec3& size, bool trigger) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    // This takes the next entry of PlacedBox::order, so the order of calls to placedBox decides
    // both creation order and slot.
    auto& box = o.addComponent<PlacedBox>();
    box.size = size;
    box.isTrigger = trigger;
    o.addComponent<Listener>();
    return o;
}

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
    // Its collider stays enabled; only the listening behaviour is off.
    body.addComponent<Listener>().setEnabled(false);  // disabled behaviours still hear triggers
    steps(1);
    EXPECT_EQ(take(), Events{});
    body.transform().setPosition(Vec3(0, 0, 0.5f));
    steps(1);
    // The volume was made first, so it hears first (callbacks follow creation order).
    EXPECT_EQ(take(), (Events{"volume:enter body", "body:enter volume"}));
    // One round of stay per step, with both sides told in each round, hence four lines for two
    // steps.
    steps(2);
    EXPECT_EQ(take(), (Events{"volume:stay body", "body:stay volume", "volume:stay body", "body:stay volume"}));
    body.transform().setPosition(Vec3(0, 0, 5));
    // The second step adds nothing: exit is sent once, and no further stay comes with it.
    steps(2);
    EXPECT_EQ(take(), (Events{"volume:exit body", "body:exit volume"}));
}

TEST_F(PhysicsTriggers, volumes_notice_only_bodies_and_movers) {
    GameObject& volume = trigger("volume", Vec3(0), Vec3(2));
    volume.addComponent<Listener>();
    // This box and the volume after it both overlap the first volume, but neither has a body, so
    // neither may appear in the journal.
    box("static", Vec3(0.5f, 0, 0), Vec3(0.5f));
    trigger("otherVolume", Vec3(-0.5f, 0, 0), Vec3(0.5f));
    physics::CharacterController& cc = mover(Vec3(0, -0.5f, 0.3f), 1, 0.3f);
    crate("kinematic", Vec3(0, 0.5f, -0.5f), 0.3f, true);
    steps(1);
    auto e = take();
    // Sorted because this test asks who is noticed, not in which order. Only the volume has a
    // Listener, so each pair gives one line.
    std::sort(e.begin(), e.end());
    EXPECT_EQ(e, (Events{"volume:enter kinematic", "volume:enter mover"}));
    // Switched off while inside: the mover drops out without an exit, and only the crate's stay is
    // left.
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
    // The destroyed crate is still there during this step and gets a last stay, while the hidden
    // and the disabled one are already silent.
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
    // Throws away the first enter, so that the journal holds only what follows the switch.
    take();
    auto* c = volume.getComponent<physics::Collider>();
    c->setEnabled(false);
    steps(2);
    EXPECT_EQ(take(), Events{});
    // The body never moved, yet it counts as new: switching the volume off dropped what it knew of
    // its occupants, so an enter comes and not a stay.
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
    // Setting the position calls nothing by itself; the overlap is found, and the enter sent,
    // during the next step.
    EXPECT_EQ(take(), Events{});
    steps(1);
    EXPECT_EQ(take(), Events{"volume:enter mover"});
}

TEST_F(PhysicsTriggers, deactivating_a_volume_from_its_own_callback_stops_the_rest) {
    class Closer : public platform::Behaviour {
    public:
        // Both crates overlap the volume from the first step, so two enters are due in it. The
        // first one turns the volume off, and the second must then be dropped although its overlap
        // had already begun.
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
    // The crate lies on the floor for much of the 100 steps, but the hit is reported once to each
    // side, not on every step of contact.
    EXPECT_EQ(take(), (Events{"floor:hit falling", "falling:hit floor"}));  // the floor was made first
    ASSERT_FALSE(listener.lastHit.contacts.empty());
    EXPECT_NEAR(listener.lastHit.contacts[0].normal.y, 1, 1e-3);  // from the floor toward the body
    EXPECT_NEAR(listener.lastHit.contacts[0].point.y, 0, 0.06);
    // The crate drops 1.75 before touching. A value below -4 shows that this is the speed of
    // impact and not the near-zero speed left once the contact has stopped it.
    EXPECT_LT(listener.lastHit.relativeVelocity.y, -4);  // hit the ground falling
}

TEST_F(PhysicsTriggers, ignored_pairs_and_layers_neither_collide_nor_trigger) {
    floor();
    GameObject& a = crate("a", Vec3(-2, 1, 0), 0.5f);
    GameObject& b = crate("b", Vec3(2, 1, 0), 0.5f);
    b.setLayer(8);
    // Two separate means are tested side by side: crate a ignores the floor as a pair of
    // colliders, crate b through its layer.
    physics.ignoreCollision(*a.getComponent<physics::Collider>(),
                            *world.find("floor")->getComponent<physics::Collider>());
    physics.ignoreLayerCollision(0, 8);
    // One second: each crate has to drop more than 3 units, from 1 to below -2, far past the
    // floor.
    steps(50);
    EXPECT_LT(a.transform().position().y, -2);  // fell through the floor
    EXPECT_LT(b.transform().position().y, -2);
    // Asked with the layers swapped, since ignoring works both ways. In the mask a cleared bit 8
    // means that layer 0 doesn't collide with layer 8.
    EXPECT_TRUE(physics.getIgnoreLayerCollision(8, 0));
    EXPECT_EQ(physics.collisionMask(0) & (1u << 8), 0u);
    // Queries still see the floor.
    EXPECT_TRUE(physics.raycast(Vec3(-2, 5, 0), Vec3(0, -1, 0)));
}

using Events = std::vector<std::string>;

// Volumes and kinematic crates that overlap, two crates landing on a floor: every callback of
// 40 steps, with the colliders placed in memory in the given slot order (creation order is fixed).
Events contactScene(std::vector<int> slots, std::vector<const void*>& addresses) {
    events().clear();
    // Must be set before the first box is made; the scene below uses up exactly seven entries.
    PlacedBox::order = std::move(slots);
    // Local to the call, so its colliders are gone when the function returns and the next run can
    // use the same slots again.
    platform::World w;
    auto body = [](GameObject& o, bool kinematic) -> GameObject& {
        o.addComponent<physics::Rigidbody>().isKinematic = kinematic;
        return o;
    };
    // The items of a braced list are evaluated from left to right, so objects are created, and
    // slots taken, in exactly the order written here. Calls used as function arguments would give
    // no such promise.
    std::vector<GameObject*> made{
        &placedBox(w, "floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false),
        &placedBox(w, "volumeA", Vec3(0, 5, 0), Vec3(2), true),
        &body(placedBox(w, "crateA", Vec3(0.3f, 5, 0), Vec3(0.5f), false), true),
        &body(placedBox(w, "fallA", Vec3(-4, 1, 0), Vec3(0.5f), false), false),
        &placedBox(w, "volumeB", Vec3(0.3f, 5, 0.3f), Vec3(2), true),
        &body(placedBox(w, "crateB", Vec3(0, 5, 0.3f), Vec3(0.5f), false), true),
        &body(placedBox(w, "fallB", Vec3(4, 1, 0), Vec3(0.5f), false), false),
    };
    // Filled in creation order, so the caller can check first against last to see which way the
    // addresses run.
    addresses.clear();
    for (GameObject* o : made) addresses.push_back(o->getComponent<physics::Collider>());
    // Each frame lasts one fixed step. 40 of them are enough for both falling crates to drop 0.75
    // and touch the floor.
    for (int i = 0; i < 40; ++i) w.frame(w.time().fixedDeltaTime);
    return events();
}

TEST(PhysicsCallbackOrder, follows_the_order_colliders_were_created_in_whatever_their_memory_order) {
    std::vector<const void*> upward, downward;
    const Events first = contactScene({0, 1, 2, 3, 4, 5, 6}, upward);
    const Events second = contactScene({6, 5, 4, 3, 2, 1, 0}, downward);
    ASSERT_LT(upward.front(), upward.back());  // what the runs rely on: opposite address orders
    ASSERT_GT(downward.front(), downward.back());
    // Identical journals from opposite layouts: an order taken from collider addresses would
    // differ between the two runs.
    EXPECT_EQ(first, second);

    // Pairs in the order of their colliders' creation; in each pair the earlier one hears first.
    ASSERT_GE(first.size(), 8u);
    // Pairs are sorted by their earlier collider, then by the later one. crateA was made before
    // volumeB and so hears first in their pair, although it isn't the volume. The two volumes
    // overlap each other, as do the two kinematic crates, but those pairs send nothing.
    EXPECT_EQ(Events(first.begin(), first.begin() + 8),
              (Events{"volumeA:enter crateA", "crateA:enter volumeA", "volumeA:enter crateB", "crateB:enter volumeA",
                      "crateA:enter volumeB", "volumeB:enter crateA", "volumeB:enter crateB", "crateB:enter volumeB"}));
    Events hits;
    // Stay lines from later steps lie between the hits, so the hits are picked out by their text.
    std::copy_if(first.begin(), first.end(), std::back_inserter(hits),
                 [](const std::string& e) { return e.find(":hit ") != std::string::npos; });
    EXPECT_EQ(hits, (Events{"floor:hit fallA", "fallA:hit floor", "floor:hit fallB", "fallB:hit floor"}));
}

TEST_F(PhysicsTriggers, a_destroyed_collider_takes_its_ignored_pairs_along_a_deactivated_one_keeps_them) {
    GameObject& ground = box("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto& floorCollider = *ground.getComponent<physics::Collider>();
    auto crateIn = [&](int slot, const char* name, const Vec3& at) -> GameObject& {
        // A single entry, so the collider made next lands in exactly this slot.
        PlacedBox::order = {slot};
        GameObject& o = placedBox(world, name, at, Vec3(0.5f), false);
        o.addComponent<physics::Rigidbody>();
        return o;
    };
    GameObject& ghost = crateIn(0, "ghost", Vec3(0, 1, 0));
    GameObject& hidden = crate("hidden", Vec3(3, 1, 0), 0.5f);
    physics.ignoreCollision(*ghost.getComponent<physics::Collider>(), floorCollider);
    physics.ignoreCollision(*hidden.getComponent<physics::Collider>(), floorCollider);
    steps(60);
    EXPECT_LT(ghost.transform().position().y, -1);  // the ignore works

    // Taken while the collider is alive; after destruction only the bare address is compared and
    // nothing is read through it.
    const void* ghostPlace = ghost.getComponent<physics::Collider>();
    world.destroy(ghost);
    hidden.setActive(false);
    // The destruction must be finished before slot 0 is handed out again, or the new collider
    // would be built over a living one.
    steps(2);
    // It has fallen through the floor like the ghost, so it is put back above it before it is
    // switched on.
    hidden.transform().setPosition(Vec3(3, 1, 0));
    hidden.setActive(true);
    GameObject& next = crateIn(0, "next", Vec3(0, 1, 0));
    auto& nextCollider = *next.getComponent<physics::Collider>();
    // Without the same address the check below would prove little: the test is about an ignored
    // pair remembered by address and wrongly passed on to the newcomer.
    ASSERT_EQ(static_cast<const void*>(&nextCollider), ghostPlace);  // the new crate took the old one's place
    EXPECT_FALSE(physics.isCollisionIgnored(nextCollider, floorCollider));
    steps(60);
    EXPECT_NEAR(next.transform().position().y, 0.25f, 0.05f) << "rests on the floor";
    // Falling through again from 1 shows that the ignored pair belongs to the collider as long as
    // it exists, whether active or not.
    EXPECT_LT(hidden.transform().position().y, -1) << "the ignore lasted through deactivation";
}

}  // namespace
