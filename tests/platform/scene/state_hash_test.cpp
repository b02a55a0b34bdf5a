/*
 * Checks that the state hash of a world depends on its contents and on nothing else. Built makes
 * the same small world each time; one test compares two builds laid out differently in memory, the
 * other changes one thing per build and expects a different hash. Only described fields count as
 * state, along with the objects' own properties such as name, tag, layer and transform.
 */
#include "platform/scene/state_hash.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/describe.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

struct HashedState : Behaviour {
    int count = 0;
    float speed = 1;
    std::string label = "a";
    bool on = false;
    Vec3 offset{0};
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> targets;
    // Left out of the description on purpose: the last check sets it and expects the hash to stay
    // the same.
    float notDescribed = 0;
};

FIVEDAYS_DESCRIBE(HashedState, platform::Behaviour) {
    d.field("count", &HashedState::count)
        .field("speed", &HashedState::speed)
        .field("label", &HashedState::label)
        .field("on", &HashedState::on)
        .field("offset", &HashedState::offset)
        .field("target", &HashedState::target, platform::optional)
        .field("targets", &HashedState::targets, platform::optional);
}

// Two roots, a child, and the described component on the child.
struct Built {
    // Owns the objects; the raw pointers below point into this world and are valid only as long as
    // it lives.
    std::unique_ptr<World> world = std::make_unique<World>();
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* child = nullptr;
    HashedState* state = nullptr;

    // `padding` allocations between the objects move them about in memory.
    explicit Built(int padding = 0) {
        // Kept until the constructor ends, so the blocks are all still taken while the later
        // objects are allocated.
        std::vector<std::unique_ptr<char[]>> spacers;
        a = &world->createObject("a");
        // The sizes grow by 64 bytes: 64, 128 and so on, up to 2560 for the fortieth.
        for (int i = 0; i < padding; ++i) spacers.push_back(std::make_unique<char[]>(64 * (i + 1)));
        b = &world->createObject("b");
        child = &world->createObject("child", &a->transform());
        // The registry looks the type up by its described name and returns the base type; the cast
        // is valid because that name stands for HashedState.
        state =
            static_cast<HashedState*>(&Registry::instance().addTo(*child, *Registry::instance().find("HashedState")));
        // A reference set from the start, so a hash that took in the pointer's address would
        // differ between two builds.
        state->target = b;
    }
    std::uint64_t hash() const { return stateHash(*world); }
};

TEST(StateHash, the_same_state_hashes_alike_wherever_it_lies_in_memory) {
    // Same contents, but the second build has 40 blocks allocated between its first two objects.
    Built first, second(40);
    EXPECT_EQ(first.hash(), second.hash());
    EXPECT_EQ(hashText(first.hash()).size(), 16u);
}

TEST(StateHash, every_part_of_the_state_changes_it) {
    struct Change {
        // Names the change in the failure message.
        const char* what;
        std::function<void(Built&)> make;
    };
    // Some steps are deliberately small, such as 0.001 in a position or 1.0001 against a speed of
    // 1, so a hash that rounded its numbers would be caught. The reference moves from b to a, both
    // valid objects, so it matters which object is meant and not only that one is set.
    const Change changes[] = {
        {"a position",
         [](Built& s) {
             s.b->transform().setLocalPosition({0, 0.001f, 0});
         }},
        {"a rotation",
         [](Built& s) {
             s.child->transform().setLocalEulerAngles({0, 1, 0});
         }},
        {"a scale",
         [](Built& s) {
             s.a->transform().setLocalScale({1, 2, 1});
         }},
        {"an active flag", [](Built& s) { s.b->setActive(false); }},
        {"a name", [](Built& s) { s.b->setName("c"); }},
        {"a tag", [](Built& s) { s.b->setTag("innerdooropen"); }},
        {"a layer", [](Built& s) { s.child->setLayer(3); }},
        {"an enabled flag", [](Built& s) { s.state->setEnabled(false); }},
        {"an int field", [](Built& s) { s.state->count = 1; }},
        {"a float field", [](Built& s) { s.state->speed = 1.0001f; }},
        {"a text field", [](Built& s) { s.state->label = "b"; }},
        {"a bool field", [](Built& s) { s.state->on = true; }},
        {"a vector field", [](Built& s) { s.state->offset.z = 1; }},
        {"a reference", [](Built& s) { s.state->target = s.a; }},
        {"a cleared reference", [](Built& s) { s.state->target.reset(); }},
        {"a list", [](Built& s) { s.state->targets.push_back(s.a); }},
        {"a new object", [](Built& s) { s.world->createObject("d"); }},
        {"a new child", [](Built& s) { s.world->createObject("d", &s.b->transform()); }},
    };
    const std::uint64_t unchanged = Built().hash();
    for (const Change& c : changes) {
        // A new build for each change, so that no change adds to or hides another.
        Built s;
        c.make(s);
        EXPECT_NE(s.hash(), unchanged) << c.what;
    }
    Built s;
    s.state->notDescribed = 5;
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bytes would
    // tell them apart. Both worlds get a zero speed, and only this one also has the undescribed
    // member set.
    s.state->speed = -0.0f;
    Built zero;
    zero.state->speed = 0.0f;
    EXPECT_EQ(s.hash(), zero.hash()) << "undescribed members and the sign of zero are no state";
}

}  // namespace
