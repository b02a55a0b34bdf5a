/*
 * Writes small JSON scenes and prefabs into a scratch asset folder, loads them through a World and
 * checks either the objects that result or the text of the error. Lamp, Keeper and Finder are
 * described to the registry, so the JSON can name them as component types and set their described
 * fields. The fixture writes the scene index before each test; a test then writes its scenes and
 * prefabs, and only after that loads one by name. Bad data goes through loadError, which hands
 * back the message as text.
 */
#include "platform/scene/scene_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/describe.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Has a field of each kind these scenes set: number, flag, text, vector, colour, references to an
// object and to a component, a list of references, a template and method bindings.
struct Lamp : Behaviour {
    float intensity = 1;
    bool flicker = false;
    std::string label;
    Vec3 offset{0};
    Color tint;
    Handle<GameObject> target;
    Handle<Lamp> partner;
    std::vector<Handle<GameObject>> spots;
    Handle<GameObject> spawnTemplate;
    std::vector<MethodBinding> onClick;
    // Not described below, so scene data cannot set it; it changes only when Click runs.
    int clicks = 0;
    void Click() { ++clicks; }
};
// The quoted names are the keys used in the scene JSON. References marked platform::optional may
// stay unset, which lets most scenes here leave them out. Click must be listed as a method for an
// onClick entry to name it.
FIVEDAYS_DESCRIBE(Lamp, Behaviour) {
    d.field("intensity", &Lamp::intensity)
        .field("flicker", &Lamp::flicker)
        .field("label", &Lamp::label)
        .field("offset", &Lamp::offset)
        .field("tint", &Lamp::tint)
        .field("target", &Lamp::target, platform::optional)
        .field("partner", &Lamp::partner, platform::optional)
        .field("spots", &Lamp::spots, platform::optional)
        .field("spawnTemplate", &Lamp::spawnTemplate, platform::optional)
        .field("onClick", &Lamp::onClick)
        .method("Click", &Lamp::Click);
}

// A component whose references the scene must set.
struct Keeper : Behaviour {
    Handle<GameObject> door;
    std::vector<Handle<Transform>> parts;
    Handle<GameObject> spare;
};
// Without platform::optional a reference is required: a door left out or null, or a null entry
// within parts, fails the load. Only spare may stay empty.
FIVEDAYS_DESCRIBE(Keeper, Behaviour) {
    d.field("door", &Keeper::door).field("parts", &Keeper::parts).field("spare", &Keeper::spare, platform::optional);
}

// Gives each test its own asset folder with a scene index already in place.
class SceneFiles : public ::testing::Test {
protected:
    // The position in this list is the build index, counted from zero: Splash is 0, Menu 1 and
    // Test 2. Tests below rely on Test being 2.
    void SetUp() override { write("scenes/index.json", R"({"scenes": ["Splash", "Menu", "Test"]})"); }
    void write(const std::string& rel, const std::string& text) { assets.write(rel, text); }
    // Returns the error text of loading the given JSON; an empty string means that the load raised
    // no error.
    std::string loadError(const std::string& sceneJson) { return assets.loadError(sceneJson); }
    support::ScratchAssets assets{"scenes"};
    // Refers into assets, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const fs::path& root = assets.root();
};

TEST_F(SceneFiles, builds_prefabs_with_overrides_relative_references_templates_and_parts) {
    // The ".." is relative to Hinge and so means the root of whichever instance it sits in,
    // whatever name the scene gives that instance.
    write("prefabs/Door.json", R"({"name": "Door", "tag": "innerdoorclosed", "children": [
        {"name": "Hinge", "components": [{"type": "Lamp", "target": "..", "intensity": 2}]}]})");
    write("prefabs/Ragdoll.json", R"({"name": "Ragdoll", "components": [{"type": "Lamp", "label": "ragdoll"}]})");
    // The part refers to door1/Hinge, which only the including scene creates, while that scene
    // refers back to Extra. References can therefore be resolved only once the objects of both
    // files exist.
    write("scenes/Test.part.json",
          R"({"objects": [{"name": "Extra", "components": [{"type": "Lamp", "target": "door1/Hinge"}]}]})");
    // The override is keyed by the path below the instance, here Hinge, then by component type and
    // field. It raises intensity from the prefab's 2 to 5 and does not mention target, which must
    // keep the prefab's value.
    write("scenes/Test.json", R"({"include": ["Test.part.json"], "objects": [
        {"prefab": "Door", "name": "door1", "position": [1, 0, 0],
         "override": {"Hinge": {"components": {"Lamp": {"intensity": 5, "offset": [1, 2, 3], "tint": [1, 0, 0]}}}}},
        {"name": "Controller", "components": [{"type": "Lamp", "partner": "door1/Hinge", "spots": ["door1", "Extra"],
          "spawnTemplate": "prefab:Ragdoll",
          "onClick": [{"target": "Controller", "component": "Lamp", "method": "Click"}]}]}]})");
    World world({root, nullptr, 1});
    world.loadSceneNow("Test");
    EXPECT_EQ(world.sceneBuildIndex(), 2);

    GameObject* hinge = world.find("door1/Hinge");
    ASSERT_NE(hinge, nullptr);
    Lamp* hl = hinge->getComponent<Lamp>();
    EXPECT_EQ(hl->intensity, 5);
    EXPECT_EQ(hl->offset, Vec3(1, 2, 3));
    // The JSON gives three numbers, [1, 0, 0]; the alpha of 1 is filled in.
    EXPECT_EQ(hl->tint, (Color{1, 0, 0, 1}));
    // The target comes from the prefab's "..", which shows that an override replaces only the
    // fields it names.
    EXPECT_EQ(hl->target.get(), world.find("door1"));
    EXPECT_EQ(world.find("door1")->tag(), "innerdoorclosed");
    EXPECT_EQ(world.find("Extra")->getComponent<Lamp>()->target.get(), hinge);

    Lamp* c = world.find("Controller")->getComponent<Lamp>();
    // The path in the JSON names an object, but partner is a handle to a Lamp, so it resolves to
    // the Lamp component on that object.
    EXPECT_EQ(c->partner.get(), hl);
    EXPECT_EQ(c->spots, (std::vector<Handle<GameObject>>{world.find("door1"), world.find("Extra")}));
    ASSERT_TRUE(c->spawnTemplate);
    EXPECT_EQ(world.find("Ragdoll"), nullptr);  // templates are not in the scene
    // The template can be reached only through the handle; instantiating it makes a real object,
    // with "(Clone)" added to the name and the prefab's field values copied over.
    GameObject& copy = world.instantiate(*c->spawnTemplate);
    EXPECT_EQ(copy.name(), "Ragdoll(Clone)");
    EXPECT_EQ(copy.getComponent<Lamp>()->label, "ragdoll");
    ASSERT_EQ(c->onClick.size(), 1u);
    // The binding was built from the names in the JSON and ends up calling Click on the
    // Controller's own Lamp, so clicks goes from 0 to 1.
    c->onClick[0].invoke();
    EXPECT_EQ(c->clicks, 1);
}

TEST_F(SceneFiles, every_kind_of_bad_data_stops_the_load_with_file_object_and_field) {
    // These prefabs stay on disk for all the cases. Twin has two children of one name, so the path
    // Twin/A fits both; Loop instantiates itself; Hut holds a Keeper whose door nobody has set.
    write("prefabs/Twin.json", R"({"name": "Twin", "children": [{"name": "A"}, {"name": "A"}]})");
    write("prefabs/Loop.json", R"({"prefab": "Loop"})");
    write("prefabs/Hut.json", R"({"name": "Hut", "components": [{"type": "Keeper"}]})");
    struct Case {
        const char* scene;
        // Pieces of text that must all occur in the error, in any order.
        std::vector<const char*> mentions;
    };
    // Each case is a scene with one fault and the parts of the message that lead to it. List
    // entries are counted from zero, so the missing second entry of spots is reported as
    // 'spots[1]'. A nested object is named by its path from the root, as in 'o/k'.
    const Case cases[] = {
        {R"({"objects": [ {"name": "x",, } ]})", {"Test.json:1:", "malformed JSON"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lampp"}]}]})",
         {"object 'o'", "unknown component type 'Lampp'"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "intensity": "bright"}]}]})",
         {"object 'o'", "component 'Lamp'", "field 'intensity'", "expected number"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "brightness": 1}]}]})",
         {"field 'brightness'", "unknown field"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "offset": [1, 2]}]}]})",
         {"field 'offset'", "vector of 3"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "target": "Nowhere/Else"}]}]})",
         {"field 'target'", "unresolved reference 'Nowhere/Else'"}},
        {R"({"objects": [{"prefab": "Twin"}, {"name": "o", "components": [{"type": "Lamp", "target": "Twin/A"}]}]})",
         {"object 'o'", "field 'target'", "ambiguous"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "partner": "p"}]}, {"name": "p"}]})",
         {"field 'partner'", "has no component"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "spots": ["o", "missing"]}]}]})",
         {"field 'spots[1]'", "'missing'"}},
        {R"({"objects": [{"prefab": "Loop"}]})", {"contains itself"}},
        {R"({"objects": [{"prefab": "Nope"}]})", {"unknown prefab 'Nope'"}},
        {R"({"objects": [{"name": "o", "colour": 1}]})", {"object", "unknown key 'colour'"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Lamp", "onClick": [{"target": "o", "method": "Explode"}]}]}]})",
         {"field 'onClick[0]'", "bindable method 'Explode'"}},
        {R"({"objects": [{"prefab": "Twin", "override": {"B": {"tag": "x"}}}]})", {"override names 'B'"}},
        {R"({"objects": [{"name": "o", "children": [{"name": "k", "components": [{"type": "Keeper", "parts": []}]}]}]})",
         {"Test.json: object 'o/k', component 'Keeper', field 'door': required reference is not set"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Keeper", "door": "o", "parts": [".", null]}]}]})",
         {"Test.json: object 'o', component 'Keeper', field 'parts': required reference is not set"}},
        {R"({"objects": [{"name": "o", "components": [{"type": "Keeper", "door": null}]}]})",
         {"component 'Keeper', field 'door': required reference is not set"}},
        // The file that declares the component, the object's path in the scene.
        {R"({"objects": [{"prefab": "Hut", "name": "hut1"}]})",
         {"prefabs/Hut.json: object 'hut1', component 'Keeper', field 'door': required reference is not set"}},
    };
    for (const Case& c : cases) {
        std::string error = loadError(c.scene);
        // Bad data that loads without an error ends the test here and prints the scene, as there
        // is no message to search.
        ASSERT_FALSE(error.empty()) << c.scene;
        for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << "\n  wanted: " << m;
    }
}

TEST_F(SceneFiles, an_instance_override_may_set_a_required_reference_and_an_optional_one_may_stay_unset) {
    // The same Hut fails to load in the test above when nothing sets its door. Here the instance
    // does, so required references have to be checked after overrides are applied, not when the
    // prefab is read.
    write("prefabs/Hut.json", R"({"name": "Hut", "components": [{"type": "Keeper"}]})");
    // The key "." means the root of the instance itself, and "Post" is a path in the scene, not
    // within the prefab.
    write("scenes/Test.json", R"({"objects": [{"name": "Post"},
        {"prefab": "Hut", "name": "hut1", "override": {".": {"components": {"Keeper": {"door": "Post", "parts": ["Post"]}}}}}]})");
    World world({root, nullptr, 1});
    world.loadSceneNow("Test");
    Keeper& k = *world.find("hut1")->getComponent<Keeper>();
    EXPECT_EQ(k.door.get(), world.find("Post"));
    EXPECT_FALSE(k.spare);
}

TEST_F(SceneFiles, loading_a_scene_by_name_takes_effect_at_the_end_of_the_frame_and_keeps_survivors) {
    write("scenes/Test.json", R"({"objects": [{"name": "Fresh"}]})");
    write("scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
    World world({root, nullptr, 1});
    // Loads at once, unlike loadScene below, so MenuThing exists before the first frame.
    world.loadSceneNow("Menu");
    // Created in code and marked to outlive scene changes; it also carries the listener, which has
    // to be alive when the new scene arrives.
    GameObject& keeper = world.createObject("AdManager");
    world.dontDestroyOnLoad(keeper);
    struct Listener : Behaviour {
        std::string seen;
        // Starts at a value that is no build index, so the 2 checked at the end must have come
        // from the callback.
        int index = -1;
    };
    auto& listener = keeper.addComponent<Listener>();
    world.addSceneLoadedListener(listener, [&](const std::string& name, int index) {
        listener.seen = name;
        listener.index = index;
    });
    // Only asks for the change. The old scene stays whole until the frame below ends, which keeps
    // code that still runs in that frame from losing its objects.
    world.loadScene("Test");
    EXPECT_NE(world.find("MenuThing"), nullptr);
    world.frame(0.02f);
    EXPECT_EQ(world.find("MenuThing"), nullptr);
    EXPECT_NE(world.find("Fresh"), nullptr);
    // Compares addresses: the survivor is the same object, not a copy made for the new scene.
    EXPECT_EQ(world.find("AdManager"), &keeper);
    EXPECT_EQ(listener.seen, "Test");
    EXPECT_EQ(listener.index, 2);
}

struct Finder : Behaviour {
    std::string lookFor;
    bool found = false;
    // Records what find sees at the moment of awake, so lookFor must already hold the value from
    // the scene file.
    void awake() override { found = find(lookFor) != nullptr; }
};
FIVEDAYS_DESCRIBE(Finder, Behaviour) {
    d.field("lookFor", &Finder::lookFor);
}

TEST_F(SceneFiles, an_awake_finds_active_objects_that_come_later_in_the_scene_file) {
    // Early looks for an object listed after it, so it succeeds only if the whole scene is built
    // before the first awake runs. Asleep is listed before Checker, so its being inactive, not its
    // place in the file, is what hides it.
    write("scenes/Test.json", R"({"objects": [
        {"name": "Early", "components": [{"type": "Finder", "lookFor": "Late"}]},
        {"name": "Asleep", "active": false},
        {"name": "Checker", "components": [{"type": "Finder", "lookFor": "Asleep"}]},
        {"name": "Late"}]})");
    World world({root, nullptr, 1});
    world.loadSceneNow("Test");
    EXPECT_TRUE(world.find("Early")->getComponent<Finder>()->found);
    EXPECT_FALSE(world.find("Checker")->getComponent<Finder>()->found) << "inactive objects stay hidden";
}

}  // namespace
