/*
 * Builds one component type with 150 described fields and checks how the registry lists it, how a
 * derived type inherits from it, and how it loads from JSON and is cloned. The macros write the
 * 140 floats twice, as members and as links in the description chain, so the two stay in step. The
 * first two tests need only the registry, while the last writes a small scene to scratch assets,
 * loads it into a world and instantiates an object from it. Positions in the field list follow the
 * order of the field calls, with base fields ahead of derived ones.
 */
#include "platform/scene/describe.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/runner.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;

namespace {

// 140 numbered floats, f10 ... f149, and ten fields of other kinds: a description far wider than
// any fixed member limit.
#define TEN(X, t) X(t##0) X(t##1) X(t##2) X(t##3) X(t##4) X(t##5) X(t##6) X(t##7) X(t##8) X(t##9)
// Pastes the digits 0 to 9 after the prefixes 1 to 14: TEN(X, 1) gives X(10) to X(19) and TEN(X,
// 14) gives X(140) to X(149), so 14 times 10 makes 140.
#define FLOATS(X) \
    TEN(X, 1)     \
    TEN(X, 2)     \
    TEN(X, 3)     \
    TEN(X, 4) TEN(X, 5) TEN(X, 6) TEN(X, 7) TEN(X, 8) TEN(X, 9) TEN(X, 10) TEN(X, 11) TEN(X, 12) TEN(X, 13) TEN(X, 14)
#define DECLARE_FLOAT(n) float f##n = 0;
// Has no semicolon because it continues a chain of calls. For 10 the adjacent literals "f" and
// "10" join into the name "f10", which matches the member pasted by DECLARE_FLOAT.
#define DESCRIBE_FLOAT(n) .field("f" #n, &Wide::f##n)

struct Wide : Behaviour {
    FLOATS(DECLARE_FLOAT)
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> targets;
    Handle<Transform> place;
    Handle<Wide> peer;
    Handle<GameObject> spare;
    std::string label;
    int count = 0;
    bool on = false;
    Vec3 offset{0};
    Color tint;
    // Left out of the description, so it does not count towards the 150 fields.
    int pings = 0;
    void Ping() { ++pings; }
};

// Described before its base: bases are looked up when the registry is first read, so the order
// in which files register does not matter.
struct WideChild : Wide {
    float extra = 0;
    void Ping(int times) { pings += times; }  // hides the base's method of the same name
};
FIVEDAYS_DESCRIBE(WideChild, Wide) {
    d.field("extra", &WideChild::extra).method("Ping", &WideChild::Ping);
}

// The ten fields written by hand come before the floats, which puts f10 at index 10 and f149 last,
// at index 149.
FIVEDAYS_DESCRIBE(Wide, Behaviour) {
    d.field("target", &Wide::target)
        .field("targets", &Wide::targets)
        .field("place", &Wide::place)
        .field("peer", &Wide::peer)
        .field("spare", &Wide::spare, platform::optional)
        .field("label", &Wide::label)
        .field("count", &Wide::count)
        .field("on", &Wide::on)
        .field("offset", &Wide::offset)
        .field("tint", &Wide::tint) FLOATS(DESCRIBE_FLOAT)
        .method("Ping", &Wide::Ping);
}

TEST(ComponentDescriptions, a_component_with_150_fields_lists_every_field_in_order) {
    const ComponentType* wide = Registry::instance().find("Wide");
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->fields.size(), 150u);
    EXPECT_EQ(wide->fields.front().name, "target");
    EXPECT_EQ(wide->fields[10].name, "f10");
    EXPECT_EQ(wide->fields.back().name, "f149");
    EXPECT_TRUE(wide->field("spare")->optional);
    EXPECT_FALSE(wide->field("target")->optional);
    EXPECT_TRUE(wide->field("targets")->reference);
    EXPECT_FALSE(wide->field("label")->reference);
    ASSERT_NE(wide->method("Ping"), nullptr);

    std::ostringstream listing;
    app::listComponents(listing);
    // The newline on both sides makes each string match a whole line. "\nWide\n" cannot match
    // WideChild, and the target line would not match if "(optional)" followed it.
    for (const char* line : {"\nWide\n", "\n  target: object reference (path)\n",
                             "\n  spare: object reference (path) (optional)\n", "\n  f149: float\n", "\n  Ping()\n"})
        EXPECT_NE(listing.str().find(line), std::string::npos) << line;
}

TEST(ComponentDescriptions, a_derived_component_has_its_bases_fields_first_and_hides_a_redeclared_method) {
    const ComponentType* child = Registry::instance().find("WideChild");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->fields.size(), 151u);
    EXPECT_EQ(child->fields.front().name, "target");
    EXPECT_EQ(child->fields.back().name, "extra");
    // Wide and WideChild both describe a Ping, so a count of 1 shows that the derived entry
    // replaces the inherited one instead of joining it.
    ASSERT_EQ(child->methods.size(), 1u);
    EXPECT_EQ(child->methods[0].argIndex, 2);  // the child's Ping(int)
}

TEST(ComponentDescriptions, a_component_with_150_fields_loads_copies_and_remaps_its_references) {
    support::ScratchAssets assets("describe");
    assets.write("scenes/index.json", R"({"scenes": ["Test"]})");
    // Paths starting with "./" begin at the object holding the component, "." is that object, and
    // a bare name is looked up in the scene. A path given to a component handle yields that
    // component of the object found. The field spare is left out on purpose.
    assets.write("scenes/Test.json", R"({"objects": [
        {"name": "Outside"},
        {"name": "Rig", "components": [{"type": "Wide", "target": "./Bone", "targets": ["./Bone", "Outside"],
          "place": "Outside", "peer": ".", "label": "rig", "count": 3, "on": true, "offset": [1, 2, 3],
          "tint": [1, 0, 0], "f10": 1.5, "f77": 7.5, "f149": 14.5}],
         "children": [{"name": "Bone"}]}]})");
    World world({assets.root(), nullptr, 1});
    world.loadSceneNow("Test");
    GameObject& rig = *world.find("Rig");
    GameObject& outside = *world.find("Outside");
    Wide& original = *rig.getComponent<Wide>();
    EXPECT_EQ(original.f77, 7.5f);
    EXPECT_EQ(original.f149, 14.5f);
    EXPECT_EQ(original.target.get(), world.find("Rig/Bone"));
    EXPECT_EQ(original.peer.get(), &original);
    EXPECT_FALSE(original.spare);

    GameObject& copy = world.instantiate(rig);
    Wide& w = *copy.getComponent<Wide>();
    GameObject& copiedBone = copy.transform().find("Bone")->gameObject();
    EXPECT_EQ(w.f10, 1.5f);
    EXPECT_EQ(w.f77, 7.5f);
    EXPECT_EQ(w.f149, 14.5f);
    // Absent from the JSON, so it keeps the member's initial 0 through both loading and copying.
    EXPECT_EQ(w.f100, 0.0f);
    EXPECT_EQ(w.label, "rig");
    EXPECT_EQ(w.count, 3);
    EXPECT_TRUE(w.on);
    EXPECT_EQ(w.offset, Vec3(1, 2, 3));
    // The scene gives three numbers for the tint; the fourth comes out as 1.
    EXPECT_EQ(w.tint, (Color{1, 0, 0, 1}));
    // References into the copied hierarchy point at the copies; those out of it stay.
    EXPECT_EQ(w.target.get(), &copiedBone);
    // One list holds both cases: the first element moves to the copied bone, the second still
    // names the original outside object.
    EXPECT_EQ(w.targets, (std::vector<Handle<GameObject>>{&copiedBone, &outside}));
    EXPECT_EQ(w.place.get(), &outside.transform());
    EXPECT_EQ(w.peer.get(), &w);
}

}  // namespace
