/*
 * Feeds broken scenes, prefabs, clips and asset lists to the loader and checks that each stops
 * with one short message saying where the mistake is. The first half writes small scenes by hand,
 * using a test component with a field for each shape of value. The second half copies the game's
 * own assets to a scratch folder, breaks one file at a time, loads it the way the game reaches it
 * and puts it back. Both halves hand the resulting text to the same check, where an empty text
 * means the load went through. Two further tests cover overrides that must load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/asset_list.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;

namespace {

// A component with a field for each shape of value the scenes below get wrong: number, whole
// number, vector, reference, nested list and method binding. Click counts its calls, which shows
// whether a binding reached this very instance.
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
// Ties the keys used in scene files to the members and makes Click reachable by name for bindings.
// The target is marked optional, and the Button prefab, which sets only onClick, loads without it.
FIVEDAYS_DESCRIBE(Probe, Behaviour) {
    d.field("level", &Probe::level)
        .field("count", &Probe::count)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target, optional)
        .field("grid", &Probe::grid)
        .field("onClick", &Probe::onClick)
        .method("Click", &Probe::Click);
}

// Puts inner between depth copies of open and as many of close: nested("[", "", "]", 3) gives
// "[[[]]]". A depth of 0 gives inner alone.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Objects nested `depth` deep as a scene file.
std::string objectChain(int depth) {
    // Each object adds two JSON levels, its own brace and its list of children. A depth of 40
    // therefore makes only 83 levels, below the parser's limit of 128, and is refused by the limit
    // of 32 on objects; a depth of 10000 already fails in the parser.
    return "{\"objects\": [" + nested("{\"name\": \"n\", \"children\": [", "{\"name\": \"leaf\"}", "]}", depth) + "]}";
}

// One load error: it names what it must, stays short (never carries unbounded input) and shows
// nothing read from outside the asset folder.
void expectOneShortMessage(const std::string& error, const std::vector<std::string>& mentions, size_t limit = 400) {
    // An empty text means the file loaded. The assertion leaves only this helper, so the caller's
    // loop goes on with its next case.
    ASSERT_FALSE(error.empty());
    for (const std::string& m : mentions) EXPECT_NE(error.find(m), std::string::npos) << error << "\n  wanted: " << m;
    // The text printed on failure is cut as well, or an oversized message would flood the test
    // log.
    EXPECT_LT(error.size(), limit) << "a message never carries unbounded input: " << error.substr(0, limit);
    // Several cases name /etc/passwd, in which the entry of the root account starts with this
    // text, so finding it would mean the file had been opened and quoted.
    EXPECT_EQ(error.find("root:"), std::string::npos) << "nothing outside the asset folder is read";
}

class BadSceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // 1e39 is a valid JSON number and fits a double, but a float ends near 3.4e38, so this
        // fails only when the value is stored.
        assets.write("animations/Long.json", R"({"length": 1e39})");
        assets.write("animations/Twice.json", R"({"length": 1, "length": 2})");
        // 200 nested arrays, well past the limit of 128 levels that the message names.
        assets.write("materials/Deep.json", R"({"colors": {"_X": )" + nested("[", "", "]", 200) + "}}");
        // A loop without a length has no point at which to start over.
        assets.write("animations/Spin.json", R"({"wrapMode": "loop"})");
        // The track moves a child named Arm, which the objects in these scenes lack. The clip
        // itself is well formed, so the mistake shows only once it is put on an object.
        assets.write("animations/Arm.json",
                     R"({"tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]})");
        // A prefab with a single binding, which the next test lets an override replace by a longer
        // list.
        assets.write("prefabs/Button.json",
                     R"({"name": "Button", "components": [{"type": "Probe",
                         "onClick": [{"target": ".", "method": "Click"}]}]})");
    }
    support::ScratchAssets assets{"badscene"};
};

// The prefab brings one binding and the override four. Growing a vector may move its elements, so
// binding has to work on the final list; anything remembered about the prefab's single entry would
// no longer fit.
TEST_F(BadSceneFiles, an_override_that_grows_a_list_of_bindings_binds_every_entry) {
    assets.write("scenes/Test.json", R"({"objects": [{"prefab": "Button", "override": {".": {"components": {"Probe":
        {"onClick": [{"target": ".", "method": "Click"}, {"target": ".", "method": "Click"},
                     {"target": ".", "method": "Click"}, {"target": ".", "method": "Click"}]}}}}}]})");
    World world({assets.root(), nullptr, 1});
    world.loadSceneNow("Test");
    Probe* probe = world.find("Button")->getComponent<Probe>();
    ASSERT_EQ(probe->onClick.size(), 4u);
    // A binding that was never resolved could not be invoked. Together the four calls must bring
    // the one Probe's counter to 4.
    for (const MethodBinding& b : probe->onClick) EXPECT_TRUE(b.invoke());
    EXPECT_EQ(probe->clicks, 4);
}

// No object is called Gone, and a reference that cannot be resolved stops a load. The scene
// therefore loads only if the override replaces the prefab's reference before references are
// looked up.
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
    // Adds 9999 more zeros to the first one. The message must state the length of the array
    // instead of printing it.
    for (int i = 1; i < 10000; ++i) manyNumbers += ",0";
    manyNumbers += "]";
    struct Case {
        std::string scene;
        // Texts that must all occur in the message, in whatever order. Mistakes in the JSON itself
        // are placed by file and line, as in Test.json:1:, because no object exists at that point;
        // later ones name the object's path, the component and the field.
        std::vector<std::string> mentions;
    };
    // Breaks off inside the component, right after its type, so a case that uses it adds the
    // fields and then closes the four open brackets of component and object, and the two around
    // them, itself.
    const std::string probe = R"({"objects": [{"name": "o", "components": [{"type": "Probe", )";
    // Unlike the prefix above, this returns a whole scene: one object with one component of the
    // given type and fields.
    auto one = [](const std::string& type, const std::string& fields) {
        return R"({"objects": [{"name": "o", "components": [{"type": ")" + type + R"(", )" + fields + "}]}]}";
    };
    // The large whole numbers are chosen to look right when cut short: 4294967304 is 2^32 + 8,
    // which in 32 bits would become 8, a valid layer, so the range has to be checked before the
    // value is narrowed. Likewise 1e39 reaches the field and is refused there as too large for a
    // float, while 1e400 is too large even for a double and already fails in the parser.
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
        // Some scenes run to hundreds of thousands of characters, so only their beginning labels a
        // failure.
        SCOPED_TRACE(c.scene.substr(0, 120));
        // The default limit of 400 characters applies, so the reference of 5000 letters cannot be
        // repeated in full in its message.
        expectOneShortMessage(assets.loadError(c.scene), c.mentions);
    }
}

// ---- broken copies of the game's own files ---------------------------------------------------

// A real file of the game and how a broken copy of it is loaded: the scene, a prefab the scene
// places, a clip the prefab plays, the asset list.
struct RealFile {
    std::string file;                                                // below assets/
    std::string named;                                               // how a message names it
    std::function<std::string(const support::ScratchAssets&)> load;  // the load error, "" if it loads
};

std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, because the text is later written back to restore
    // the file. A file that cannot be opened reads as empty text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using nlohmann::json;

// The first object named `name` in a scene or prefab tree, or the first component of `type`.
json* firstWhere(json& j, const std::string& key, const std::string& value) {
    // Searches depth first, testing an object before what it contains. The result points into j
    // itself, so a change made through it alters the document, and it is valid only as long as
    // that document lives.
    if (j.is_object()) {
        // The value counts only if it is a string, so an object whose name is a number is passed
        // over.
        if (auto it = j.find(key); it != j.end() && it->is_string() && *it == value) return &j;
        // The order matters for the first match: children are searched before the object's own
        // components, so a component in a child is found ahead of one of the same type on the
        // parent.
        for (const char* list : {"objects", "children", "components"})
            if (auto it = j.find(list); it != j.end())
                if (json* found = firstWhere(*it, key, value)) return found;
    } else if (j.is_array()) {
        for (json& e : j)
            if (json* found = firstWhere(e, key, value)) return found;
    }
    // Reached for plain values and when nothing below matched; editWhere turns it into an empty
    // text.
    return nullptr;
}

// Breaks the first object of a scene file with `key` == `value` as `change` does, written back as
// the generator writes it; empty when the file holds no such object (the case is then wrong).
std::function<std::string(const std::string&)> editWhere(std::string key, std::string value,
                                                         std::function<void(json&)> change) {
    // Captures copies, since the returned function is kept in the table of variants and runs long
    // after the arguments are gone.
    return [key, value, change](const std::string& text) -> std::string {
        json doc = json::parse(text);
        // An empty key stands for the first object of the scene, whatever it is called. This form
        // needs a file with a non-empty "objects" list.
        json* target = key.empty() ? &doc["objects"][0] : firstWhere(doc, key, value);
        if (!target) return "";
        // Edits the object in place inside doc, so writing out doc afterwards contains the change.
        change(*target);
        return doc.dump(1);
    };
}

// The text with the first `from` replaced; empty when `from` is not there (the case is then wrong).
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at == std::string::npos) return "";
    // Only the first occurrence changes: in "2.15, 2.15" replacing "2.15" by "-2.15" gives "-2.15,
    // 2.15". A pattern that occurs several times must therefore be read as its first place in the
    // file.
    return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string loadScene(const support::ScratchAssets& assets, const std::string& name) {
    // A new world for each load, so assets cached while loading one variant cannot hide the broken
    // file of the next.
    World world({assets.root(), nullptr, 1});
    try {
        // Only SceneError is turned into text. An exception of another type leaves this function
        // and fails the test, which holds the loader to reporting broken files in one way.
        world.loadSceneNow(name);
    } catch (const SceneError& e) {
        return e.what();
    }
    return "";
}

class BrokenRealFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Works on a full copy, because the files refer to one another and the breaking must not
        // touch the game's own folder.
        std::filesystem::copy(
            std::string(FIVEDAYS_TEST_DATA) + "/../../assets", assets.root(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // A prefab is not loaded by itself, so this small scene places it. It also leads to the
        // clip, which the prefab's animation names.
        assets.write("scenes/Door.json", R"({"objects": [{"prefab": "HouseDoor", "name": "door1"}]})");
    }
    support::ScratchAssets assets{"broken-real"};
};

TEST_F(BrokenRealFiles, each_broken_copy_of_a_game_file_stops_its_load_with_one_message_naming_file_object_and_field) {
    const RealFile menu{"scenes/Menu.json", "Menu.json", [](const auto& a) { return loadScene(a, "Menu"); }};
    const RealFile door{"prefabs/HouseDoor.json", "HouseDoor.json", [](const auto& a) { return loadScene(a, "Door"); }};
    // The clip is loaded through the same scene as the door: the scene places the prefab, and the
    // prefab names the clip.
    const RealFile clip{"animations/level/HouseDoorOpen.json", "HouseDoorOpen",
                        [](const auto& a) { return loadScene(a, "Door"); }};
    // A broken list can fail in two ways, by an exception while it is read or by problems found
    // when it is checked. Both are brought to one text so that the list fits the same table as the
    // scenes.
    const RealFile list{"assets.json", "assets.json", [](const auto& a) {
                            try {
                                World world({a.root(), nullptr, 1});
                                // The world serves only as the owner of the assets that the check
                                // loads.
                                auto problems = AssetList::read(a.root()).check(world.assets());
                                if (!problems.empty()) return problems.front();
                            } catch (const std::exception& e) {
                                // Spelled as std::string because the lambda's return type is
                                // deduced and all its returns must agree; what() alone would be a
                                // char pointer.
                                return std::string(e.what());
                            }
                            return std::string();
                        }};
    struct Variant {
        // Refers to one of the four descriptions above, which live until the end of the test and
        // so outlast the table.
        const RealFile& real;
        const char* what;
        // Takes the file's text and returns the broken one. An empty result means that the pattern
        // was not found, except in the variants that empty the file on purpose.
        std::function<std::string(const std::string&)> breakIt;
        std::vector<std::string> mentions;  // besides the file's name
    };
    // Captures both texts by copy, since they are parameters that end with this call while the
    // inner function runs later.
    auto swap = [](std::string from, std::string to) {
        return [from, to](const std::string& t) { return replaced(t, from, to); };
    };
    auto camera = [](std::function<void(json&)> change) { return editWhere("name", "Main Camera", change); };
    auto cut = [](double share) {
        // The cast drops the fraction, so half of 1001 bytes is 500. The cut falls wherever that
        // is, possibly inside a string or number.
        return [share](const std::string& t) { return t.substr(0, static_cast<size_t>(t.size() * share)); };
    };
    auto binary = [](const std::string&) {
        std::string b;
        // Gives the same bytes on each run: 0, 37, 74, 111 and so on, modulo 256. As 37 is odd,
        // the first 256 steps hit each byte value once, and the other 256 repeat them.
        for (int i = 0; i < 512; ++i) b += static_cast<char>((i * 37) & 0xff);
        return b;
    };
    // Inserted right after the first brace, with the rest of the file unchanged and well formed,
    // so the depth alone is to blame.
    auto deep = [](const std::string& t) { return replaced(t, "{", "{\"deep\": " + nested("[", "", "]", 200) + ", "); };
    // Puts a second "name" at the top level. In the prefab and the clip it collides with the
    // file's own; for the menu the table asks only that the message names the file.
    auto twice = [](const std::string& t) { return replaced(t, "{", "{\"name\": \"twice\", "); };
    // JSON has no NaN, so the parser must stop there. The number has to occur in the file exactly
    // as written in the table.
    auto nan = [](std::string number) { return [number](const std::string& t) { return replaced(t, number, "NaN"); }; };
    // The patterns quote the game's files literally, spacing included. When such a file changes,
    // for instance a size of 2.15, its pattern has to follow, or the loop below reports that the
    // case does not fit. Empty mentions still require the file's name in the message.
    const Variant variants[] = {
        // every kind of file, broken the same ways
        {menu, "cut in half", cut(0.5), {}},
        {menu, "cut to its first byte", [](const std::string& t) { return t.substr(0, 1); }, {}},
        {menu, "empty", [](const std::string&) { return std::string(); }, {}},
        {menu, "binary", binary, {}},
        {menu, "nested too deep", deep, {"nested deeper than 128 levels"}},
        {menu, "a key twice", twice, {}},
        {menu, "not a number", nan("0.05"), {}},
        {door, "cut in half", cut(0.5), {}},
        {door, "cut to its first byte", [](const std::string& t) { return t.substr(0, 1); }, {}},
        {door, "empty", [](const std::string&) { return std::string(); }, {}},
        {door, "binary", binary, {}},
        {door, "nested too deep", deep, {"nested deeper than 128 levels"}},
        {door, "a key twice", twice, {"appears twice"}},
        {door, "not a number", nan("2.96"), {}},
        {clip, "cut in half", cut(0.5), {}},
        {clip, "cut to its first byte", [](const std::string& t) { return t.substr(0, 1); }, {}},
        {clip, "empty", [](const std::string&) { return std::string(); }, {}},
        {clip, "binary", binary, {}},
        {clip, "nested too deep", deep, {"nested deeper than 128 levels"}},
        {clip, "a key twice", twice, {"appears twice"}},
        {clip, "not a number", nan("-95.0"), {}},
        {list, "cut in half", cut(0.5), {}},
        {list, "cut to its first byte", [](const std::string& t) { return t.substr(0, 1); }, {}},
        {list, "empty", [](const std::string&) { return std::string(); }, {}},
        {list, "binary", binary, {}},
        // the scene
        {menu,
         "an unknown component",
         swap(R"("type": "Camera")", R"("type": "Kamera")"),
         {"object 'Main Camera'", "Kamera"}},
        {menu, "a misspelt field", swap(R"("clearFlags")", R"("clearFlag")"), {"object 'Main Camera'", "clearFlag"}},
        {menu,
         "a misspelt object key",
         editWhere("", "",
                   [](json& o) {
                       // Adds a key and leaves the rest of the object intact: an unknown key has
                       // to stop the load, not be skipped.
                       o["possition"] = json::array({0, 0, 0});
                   }),
         {"object 'objects[0]'", "unknown key 'possition'"}},
        {menu, "a number for a name", swap(R"("name": "Main Camera")", R"("name": 7)"), {"field 'name'"}},
        {menu,
         "text for a position",
         camera([](json& o) { o["position"] = "here"; }),
         {"object 'Main Camera'", "field 'position'"}},
        {menu,
         "a position of two numbers",
         camera([](json& o) {
             // One number short of the three a position needs.
             o["position"] = json::array({0, 1});
         }),
         {"field 'position'"}},
        {menu,
         "a huge position",
         camera([](json& o) {
             // Only the middle number is too large for a float, so looking at the first would not
             // be enough.
             o["position"] = json::array({0, 1e39, -10});
         }),
         {"field 'position'", "out of range"}},
        {menu,
         "a negative scale",
         camera([](json& o) {
             // A single negative axis between two valid ones must be refused as well.
             o["scale"] = json::array({1, -1, 1});
         }),
         {"field 'scale'", "above 0"}},
        {menu,
         "a missing prefab",
         swap(R"("objects": [)", R"("objects": [{"prefab": "NoSuchPrefab"}, )"),
         {"NoSuchPrefab"}},
        {menu,
         "a prefab outside the folder",
         swap(R"("objects": [)", R"("objects": [{"prefab": "../../x"}, )"),
         {"field 'prefab'", "is not an asset name"}},
        {menu,
         "an include of itself",
         swap(R"("objects": [)", R"("include": ["Menu.json"], "objects": [)"),
         {"objects"}},
        {menu,
         "an include outside the folder",
         swap(R"("objects": [)", R"("include": ["/etc/passwd"], "objects": [)"),
         {"field 'include'", "is not an asset name"}},
        {menu,
         "a missing include",
         swap(R"("objects": [)", R"("include": ["Nowhere.json"], "objects": [)"),
         {"Nowhere.json"}},
        {menu,
         "a name with a slash",
         swap(R"("name": "Main Camera")", R"("name": "Main/Camera")"),
         {"field 'name'", "is not an object name"}},
        {menu, "a layer out of range", camera([](json& o) { o["layer"] = 99; }), {"field 'layer'", "0 to 31"}},
        {menu,
         "a reference to no object",
         swap(R"("LoadingScreen": "MenuCanvas/LoadingScreen")", R"("LoadingScreen": "MenuCanvas/Nowhere")"),
         {"field 'LoadingScreen'", "MenuCanvas/Nowhere"}},
        {menu,
         "a reference of the wrong kind",
         swap(R"("LoadingScreen": "MenuCanvas/LoadingScreen")", R"("LoadingScreen": 3)"),
         {"field 'LoadingScreen'"}},
        {menu,
         "a font size below zero",
         editWhere("type", "Text", [](json& c) { c["fontSize"] = -96; }),
         {"component 'Text'", "field 'fontSize'"}},
        // the prefab
        {door,
         "an unknown component",
         swap(R"("type": "MeshFilter")", R"("type": "MeshFiltre")"),
         {"object 'HouseDoor/Door/Panel'", "MeshFiltre"}},
        {door,
         "a misspelt field",
         swap(R"("carving")", R"("carveing")"),
         {"object 'HouseDoor/Door'", "component 'NavMeshObstacle'", "carveing"}},
        {door,
         "a missing clip",
         swap("level/HouseDoorClose", "level/NoSuchClip"),
         {"object 'HouseDoor/Door'", "field 'clips", "NoSuchClip"}},
        {door,
         "a clip outside the folder",
         swap("level/HouseDoorClose", "../../level"),
         {"field 'clips", "is not an asset name"}},
        {door,
         "a mesh outside the folder",
         swap(R"("mesh": "Cube")", R"("mesh": "/etc/passwd")"),
         {"field 'mesh'", "is not an asset name"}},
        {door, "a negative size", swap("2.15", "-2.15"), {"component 'BoxCollider'", "field 'size'", "0 or more"}},
        {door,
         "text for a flag",
         swap(R"("playAutomatically": false)", R"("playAutomatically": "no")"),
         {"field 'playAutomatically'"}},
        {door,
         "a prefab in itself",
         swap(R"("name": "Panel",)", R"("prefab": "HouseDoor", "name": "Panel",)"),
         {"HouseDoor"}},
        {door, "a huge number", swap("4.76", "1e39"), {"out of range"}},
        {door, "an unknown shape", swap(R"("shape": "box")", R"("shape": "blob")"), {"field 'shape'"}},
        // the clip
        {clip,
         "an unknown wrap mode",
         swap(R"("wrapMode": "once")", R"("wrapMode": "twice")"),
         {"field 'clips", "twice"}},
        {clip, "a huge length", swap(R"("length": 0.4)", R"("length": 1e39)"), {"field 'clips", "out of range"}},
        {clip, "a track on a missing child", swap(R"("path": "")", R"("path": "NoSuchChild")"), {"NoSuchChild"}},
        {clip, "a key of two numbers", swap("0.4,\n     0,\n     -95.0,\n     0", "0.4,\n     0"), {"field 'clips"}},
        {clip, "text for a track", swap(R"("tracks": [)", R"("tracks": ["spin", )"), {"field 'clips"}},
        // the asset list
        {list,
         "a file outside the folder",
         swap("sounds/ambience_night.wav", "../../ambience_night.wav"),
         {"is not an asset name"}},
        {list,
         "a complete folder outside it",
         swap(R"("complete": ["animations")", R"("complete": ["/etc")"),
         {"is not an asset name"}},
        {list, "a number for the entries", swap(R"("assets": [)", R"("assets": 5, "x": [)"), {"assets"}},
        {list, "an entry without a licence", swap(R"x(, "licence": "own work (this project)"})x", "}"), {"licence"}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.real.file + ": " + v.what);
        const std::filesystem::path file = assets.root() / v.real.file;
        // Kept in memory so the file can be put back after the variant.
        const std::string original = readFile(file);
        const std::string broken = v.breakIt(original);
        // Turned into a std::string because comparing two char pointers would compare addresses,
        // not text.
        if (broken.empty() && std::string(v.what) != "empty") {
            ADD_FAILURE() << "the case does not fit the file";
            // Nothing has been written at this point, so the file needs no restoring before the
            // next variant.
            continue;
        }
        assets.write(v.real.file, broken);
        std::vector<std::string> mentions = v.mentions;
        // Whatever else a variant asks for, its message must name the broken file.
        mentions.push_back(v.real.named);
        // A clip's message comes inside its prefab's: two paths of the scratch folder long.
        expectOneShortMessage(v.real.load(assets), mentions, 600);
        // Variants share files: the door's scene also reads the clip, so a broken copy left in
        // place would spoil the cases after it. The line is reached even when the check fails,
        // since its assertion returns only from the helper.
        assets.write(v.real.file, original);
    }
    // Shows that the messages above came from the breaking and that each file was restored. The
    // clip needs no line of its own because the door's scene loads it.
    EXPECT_EQ(menu.load(assets), "") << "the unbroken files load";
    EXPECT_EQ(door.load(assets), "");
    EXPECT_EQ(list.load(assets), "");
}

}  // namespace
