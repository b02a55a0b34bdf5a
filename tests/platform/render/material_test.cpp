/*
 * Loads small JSON scenes from an asset folder into a world and checks how renderers share
 * materials, when they get their own copy and what drawing reads from them. SetUp writes the Wall
 * asset, load() writes a scene and replaces the world, and rendererOf() reaches into the result.
 * sharedMaterial() only looks, while material() makes a private copy on its first call, and most
 * of the sharing tests turn on that difference.
 */
#include <gtest/gtest.h>

#include "asset_folder.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::render;

namespace {

class Materials : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write(
            "materials/Wall.json",
            R"({ "color": [0.8, 0.7, 0.6], "floats": { "_Metallic": 0.2 }, "shader": "Legacy Shaders/Diffuse" })");
    }
    // The scene has to be written before it is loaded by name. Each call replaces the previous
    // world, so references taken from an earlier load dangle afterwards. Errors in the scene leave
    // through here as a SceneError.
    World& load(const std::string& objects) {
        assets.scene(objects);
        world = std::make_unique<World>(World::Options{assets.root(), nullptr, 1});
        world->loadSceneNow("Test");
        return *world;
    }
    // The name must belong to an object with a MeshRenderer, since neither lookup is checked
    // before it is dereferenced.
    MeshRenderer& rendererOf(const std::string& name) { return *world->find(name)->getComponent<MeshRenderer>(); }

    // Declared before the world and so destroyed after it, which keeps the asset folder in place
    // for as long as the world exists.
    fixtures::AssetFolder assets;
    std::unique_ptr<World> world;
};

// Object b has two slots, the shared Wall and a half-transparent inline material, while a has the
// Wall alone. That gives one asset seen from two renderers.
constexpr const char* kTwoWalls = R"([
  { "name": "a", "components": [ { "type": "MeshFilter", "mesh": "Cube" },
                                  { "type": "MeshRenderer", "materials": ["Wall"] } ] },
  { "name": "b", "components": [ { "type": "MeshFilter", "mesh": "Cube" },
                                  { "type": "MeshRenderer", "materials": ["Wall", { "color": [1, 0, 0, 0.5],
                                      "shader": "Legacy Shaders/Transparent/VertexLit" }] } ] }
])";

TEST_F(Materials, scene_materials_come_from_assets_and_inline_properties) {
    load(kTwoWalls);
    const Material* wall = rendererOf("a").sharedMaterial();
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->color().g, 0.7f);
    EXPECT_FLOAT_EQ(wall->getFloat("_Metallic"), 0.2f);
    EXPECT_EQ(wall->shader().name, "Legacy Shaders/Diffuse");
    // Both renderers share the one asset until someone writes through a renderer.
    EXPECT_EQ(rendererOf("b").sharedMaterial(0), wall);
    const Material* inlineMat = rendererOf("b").sharedMaterial(1);
    EXPECT_TRUE(inlineMat->transparent());
    // The scene's "color" entry is the same value that code reads under the name "_Color".
    EXPECT_FLOAT_EQ(inlineMat->getColor("_Color").a, 0.5f);
    EXPECT_EQ(rendererOf("b").materialCount(), 2u);
}

TEST_F(Materials, writing_a_renderers_material_gives_it_its_own_copy) {
    load(kTwoWalls);
    MeshRenderer& a = rendererOf("a");
    MeshRenderer& b = rendererOf("b");
    a.material().setColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(a.sharedMaterial()->color(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(b.sharedMaterial()->color().g, 0.7f) << "the other renderer still shows the asset";
    // Further writes go to the same copy.
    Material* own = &a.material();
    // Compares addresses across a second write: a new copy on each call would lose the green set
    // above and leave older references pointing elsewhere.
    a.material().setFloat("_Glossiness", 1);
    EXPECT_EQ(&a.material(), own);
    EXPECT_FLOAT_EQ(a.sharedMaterial()->getFloat("_Glossiness"), 1);
}

TEST_F(Materials, an_instantiated_copy_shares_what_the_original_shows_until_it_writes) {
    load(kTwoWalls);
    MeshRenderer& a = rendererOf("a");
    a.material().setColor({0, 0, 1, 1});
    GameObject& clone = world->instantiate(*world->find("a"));
    auto* copy = clone.getComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
    // The original had its own blue copy before it was cloned. The clone shows that blue too, but
    // its first write has to split off another copy, or a would turn yellow.
    copy->material().setColor({1, 1, 0, 1});
    EXPECT_EQ(a.sharedMaterial()->color(), (Color{0, 0, 1, 1})) << "the clone's write must not reach the original";
    EXPECT_NE(copy->mesh(), nullptr);
}

TEST_F(Materials, switching_to_a_shader_found_by_name_keeps_colour_and_texture) {
    load(kTwoWalls);
    MeshRenderer& a = rendererOf("a");
    auto fade = Shader::find("Legacy Shaders/Transparent/VertexLit");
    ASSERT_TRUE(fade);
    a.material().setShader(fade);
    EXPECT_TRUE(a.sharedMaterial()->transparent());
    EXPECT_FLOAT_EQ(a.sharedMaterial()->color().r, 0.8f);
    EXPECT_TRUE(Shader::find("Transparent/VertexColor")->vertexColor);
    // An unknown name gives a null pointer instead of an error, so callers that take names from
    // data have to check the result.
    EXPECT_EQ(Shader::find("No Such/Shader"), nullptr);
}

TEST_F(Materials, what_drawing_reads_follows_the_named_properties) {
    Material m;
    EXPECT_EQ(m.surface().color, Vec4(1));
    EXPECT_FLOAT_EQ(m.surface().glossiness, 0.5f);
    m.setColor({0.1f, 0.2f, 0.3f, 0.4f});
    m.setFloat("_Metallic", 0.7f);
    m.setFloat("_Glossiness", 0.1f);
    m.setFloat("_WorldScale", 0.25f);
    m.setColor("_EmissionColor", {1, 0, 0, 1});  // not read by drawing
    // surface() holds the values drawing uses, and named setters must update it at once. Emission
    // was set to red as well, and the colour here shows that it did not spill over.
    EXPECT_EQ(m.surface().color, Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(m.surface().metallic, 0.7f);
    EXPECT_FLOAT_EQ(m.surface().glossiness, 0.1f);
    EXPECT_FLOAT_EQ(m.surface().worldScale, 0.25f);
    // A copied material must bring its surface values along, since a renderer's own copy is drawn
    // from them.
    Material copy = m;
    EXPECT_EQ(copy.surface().color, m.surface().color);

    load(kTwoWalls);
    const Material::Surface& wall = rendererOf("a").sharedMaterial()->surface();
    // The asset gives three colour numbers, and the missing alpha becomes 1.
    EXPECT_EQ(wall.color, Vec4(0.8f, 0.7f, 0.6f, 1));
    EXPECT_FLOAT_EQ(wall.metallic, 0.2f);
}

TEST_F(Materials, bad_material_data_is_reported_with_the_object_and_field) {
    struct Case {
        const char* materials;
        const char* expected;
    };
    const Case cases[] = {
        {R"(["Missing"])", "unknown material 'Missing'"},
        {R"([{ "shader": "Fancy/Glass" }])", "unknown shader 'Fancy/Glass'"},
        {R"([{ "colour": [1, 0, 0] }])", "unknown material property 'colour'"},
        {R"([{ "color": [1, 0] }])", "expected [r, g, b]"},
        {R"([{ "mainTexture": "nothing" }])", "unknown texture 'nothing'"},
        {R"(["../../etc/passwd"])", "is not an asset name"},
    };
    // Every bad entry sits on the same object, so each message can be checked for three things:
    // the reason, the object's name and the field. A case that loads without an error is recorded
    // and the loop goes on to the next.
    for (const auto& c : cases) {
        std::string objects =
            std::string(R"([{ "name": "lamp", "components": [ { "type": "MeshRenderer", "materials": )") + c.materials +
            " } ] }]";
        try {
            load(objects);
            ADD_FAILURE() << "loaded " << c.materials;
        } catch (const SceneError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            EXPECT_NE(what.find("'lamp'"), std::string::npos) << what;
            EXPECT_NE(what.find("materials"), std::string::npos) << what;
        }
    }
}

TEST_F(Materials, textures_load_from_png_files_with_an_offset_in_the_material) {
    // A 2 x 1 PNG: one red pixel, one blue (written by hand so the test needs no encoder).
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x01, 0x07, 0x00, 0x01, 0xff, 0xe2, 0x23,
                                 0x9e, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    assets.write("textures/rb.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    load(R"([{ "name": "t", "components": [ { "type": "MeshRenderer",
               "materials": [{ "mainTexture": "rb", "mainTextureOffset": [0.5, 0] }] } ] }])");
    const Material* m = rendererOf("t").sharedMaterial();
    ASSERT_TRUE(m->mainTexture);
    EXPECT_EQ(m->mainTexture->width, 2);
    // Pixels are read straight from the texture, so the material's offset of 0.5 does not shift
    // them; it is only stored beside the texture.
    EXPECT_EQ(m->mainTexture->pixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m->mainTexture->pixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(m->mainTextureOffset, Vec2(0.5f, 0));
}

}  // namespace
