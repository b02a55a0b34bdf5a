#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;

namespace {

struct Probe : Behaviour {
    float level = 0;
    int count = 0;
    Vec3 offset{0};
    Handle<GameObject> target;
    std::vector<std::vector<float>> grid;
    std::vector<MethodBinding> onClick;
    int clicks = 0;
    void Click() { ++clicks; }
};
FIVEDAYS_DESCRIBE(Probe, Behaviour) {
    d.field("level", &Probe::level)
        .field("count", &Probe::count)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target, optional)
        .field("grid", &Probe::grid)
        .field("onClick", &Probe::onClick)
        .method("Click", &Probe::Click);
}

std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Objects nested `depth` deep as a scene file.
std::string objectChain(int depth) {
    return "{\"objects\": [" + nested("{\"name\": \"n\", \"children\": [", "{\"name\": \"leaf\"}", "]}", depth) + "]}";
}

class BadSceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("animations/Long.json", R"({"length": 1e39})");
        assets.write("animations/Twice.json", R"({"length": 1, "length": 2})");
        assets.write("materials/Deep.json", R"({"colors": {"_X": )" + nested("[", "", "]", 200) + "}}");
        assets.write("animations/Spin.json", R"({"wrapMode": "loop"})");
        assets.write("animations/Arm.json",
                     R"({"tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]})");
        assets.write("prefabs/Button.json",
                     R"({"name": "Button", "components": [{"type": "Probe",
                         "onClick": [{"target": ".", "method": "Click"}]}]})");
    }
    support::ScratchAssets assets{"badscene"};
};

TEST_F(BadSceneFiles, an_override_that_grows_a_list_of_bindings_binds_every_entry) {
    assets.write("scenes/Test.json", R"({"objects": [{"prefab": "Button", "override": {".": {"components": {"Probe":
        {"onClick": [{"target": ".", "method": "Click"}, {"target": ".", "method": "Click"},
                     {"target": ".", "method": "Click"}, {"target": ".", "method": "Click"}]}}}}}]})");
    World world({assets.root(), nullptr, 1});
    world.loadSceneNow("Test");
    Probe* probe = world.find("Button")->getComponent<Probe>();
    ASSERT_EQ(probe->onClick.size(), 4u);
    for (const MethodBinding& b : probe->onClick) EXPECT_TRUE(b.invoke());
    EXPECT_EQ(probe->clicks, 4);
}

TEST_F(BadSceneFiles, an_override_replaces_the_references_it_overrides_so_the_old_ones_are_never_resolved) {
    assets.write("prefabs/Pointer.json", R"({"name": "Pointer", "components": [{"type": "Probe", "target": "Gone"}]})");
    assets.write("scenes/Test.json", R"({"objects": [{"name": "Here"}, {"prefab": "Pointer",
        "override": {".": {"components": {"Probe": {"target": "Here"}}}}}]})");
    World world({assets.root(), nullptr, 1});
    world.loadSceneNow("Test");
    EXPECT_EQ(world.find("Pointer")->getComponent<Probe>()->target.get(), world.find("Here"));
}

TEST_F(BadSceneFiles, each_broken_file_stops_the_load_with_one_short_message_naming_file_object_and_field) {
    std::string manyNumbers = "[0";
    for (int i = 1; i < 10000; ++i) manyNumbers += ",0";
    manyNumbers += "]";
    struct Case {
        std::string scene;
        std::vector<std::string> mentions;
    };
    const std::string probe = R"({"objects": [{"name": "o", "components": [{"type": "Probe", )";
    auto one = [](const std::string& type, const std::string& fields) {
        return R"({"objects": [{"name": "o", "components": [{"type": ")" + type + R"(", )" + fields + "}]}]}";
    };
    const Case cases[] = {
        // paths that leave the asset folder
        {R"({"objects": [{"prefab": "../../../x"}]})",
         {"object 'objects[0]'", "field 'prefab'", "'../../../x' is not an asset name"}},
        {R"({"objects": [{"prefab": "/etc/passwd"}]})", {"'/etc/passwd' is not an asset name"}},
        {probe + R"("target": "prefab:/etc/passwd"}]}]})", {"field 'target'", "'/etc/passwd' is not an asset name"}},
        {R"({"objects": [], "include": ["/etc/passwd"]})",
         {"Test.json", "field 'include'", "'/etc/passwd' is not an asset name"}},
        {R"({"objects": [], "include": ["../prefabs/Button.json"]})", {"is not an asset name"}},
        // nesting
        {objectChain(40), {"objects nest deeper than 32 levels", "object 'n/n/n/"}},
        {objectChain(10000), {"Test.json:1:", "nested deeper than 128 levels"}},
        {probe + R"("grid": )" + nested("[", "", "]", 100000) + "}]}]}",
         {"Test.json:1:", "nested deeper than 128 levels"}},
        // numbers out of range
        {R"({"objects": [{"name": "o", "position": [1e39, 0, 0]}]})",
         {"object 'o'", "field 'position'", "out of range"}},
        {R"({"objects": [{"name": "o", "position": [1e400, 0, 0]}]})", {"Test.json:1:", "number overflow"}},
        {R"({"objects": [{"name": "o", "layer": 4294967304}]})", {"object 'o'", "field 'layer'", "0 to 31"}},
        {probe + R"("count": 4294967304}]}]})", {"field 'count'", "out of range for an int"}},
        {probe + R"("level": 1e39}]}]})", {"field 'level'", "out of range"}},
        {R"({"objects": [{"name": "o", "scale": [0, 1, 1]}]})", {"object 'o'", "field 'scale'", "above 0"}},
        {R"({"objects": [{"name": "o", "scale": [1, -1, 1]}]})", {"field 'scale'", "above 0"}},
        // what a facility cannot take, said by the component that knows
        {one("NavMeshSettings", R"("cellSize": 0)"), {"component 'NavMeshSettings'", "field 'cellSize'", "above 0.01"}},
        {one("NavMeshSettings", R"("tileSize": 2147483647)"), {"field 'tileSize'", "must be from 8 to"}},
        {one("BoxCollider", R"("size": [1, -2, 1])"), {"component 'BoxCollider'", "field 'size'", "0 or more"}},
        {one("CapsuleCollider", R"("height": -1)"), {"field 'height'", "0 or more"}},
        {one("MeshCollider", R"("vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 7])"),
         {"field 'triangles'", "index 7 at 2 names no vertex"}},
        {one("Text", R"("fontSize": -3)"), {"component 'Text'", "field 'fontSize'", "above 0"}},
        {one("ParticleSystem", R"("maxParticles": 50000000)"), {"field 'maxParticles'", "from 0 to 100000"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "CharacterController"}, {"type": "CharacterController"}]}]})",
         {"object 'o'", "component 'CharacterController'", "at most one CharacterController"}},
        // every data file is read the same way
        {one("Animation", R"("clip": "Twice")"), {"Twice.json:1:", "key 'length' appears twice"}},
        {one("MeshRenderer", R"("materials": ["Deep"])"), {"Deep.json:1:", "nested deeper than 128 levels"}},
        // clips a player cannot play as written
        {one("Animation", R"("clip": "Long")"), {"field 'clip'", "Long.json", "out of range"}},
        {one("Animation", R"("clip": "Spin")"), {"field 'clip'", "a looping clip needs a \"length\" above 0"}},
        {one("Animation", R"("clip": "Arm")"), {"field 'clip'", "animates 'Arm', which this object does not have"}},
        // names that paths cannot reach
        {R"({"objects": [{"name": "a/b"}]})", {"field 'name'", "'a/b' is not an object name"}},
        {R"({"objects": [{"name": "p", "children": [{"name": ""}]}]})", {"object 'p/children[0]'", "field 'name'"}},
        // messages for what has no name yet
        {R"({"objects": [{"name": "p", "children": [{"name": "c"}, {"possition": [0, 0, 0]}]}]})",
         {"object 'p/children[1]'", "unknown key 'possition'"}},
        {probe + R"("onClick": [{"target": "o", "component": 7, "method": "Click"}]}]}]})",
         {"object 'o'", "field 'onClick[0]'", "\"component\" of a method binding"}},
        {R"({"objects": [{"name": "o", "position": [0, 0, 0], "position": [1, 0, 0]}]})",
         {"Test.json:1:", "key 'position' appears twice"}},
        {probe + R"("level": )" + manyNumbers + "}]}]}", {"field 'level'", "array of 10000"}},
        {probe + R"("target": ")" + std::string(5000, 'x') + R"("}]}]})", {"field 'target'", "unresolved reference"}},
    };
    for (const Case& c : cases) {
        std::string error = assets.loadError(c.scene);
        SCOPED_TRACE(c.scene.substr(0, 120));
        ASSERT_FALSE(error.empty());
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error << "\n  wanted: " << m;
        EXPECT_LT(error.size(), 400u) << "a message never carries unbounded input: " << error.substr(0, 400);
        EXPECT_EQ(error.find("root:"), std::string::npos) << "nothing outside the asset folder is read";
    }
}

}  // namespace
