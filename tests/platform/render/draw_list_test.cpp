#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::render;

namespace {

class DrawLists : public ::testing::Test {
protected:
    DrawLists() {
        camera = &world.createObject("Main Camera").addComponent<Camera>();
        camera->farClipPlane = 100;
        plaster = std::make_shared<Material>();
        plaster->mainTexture = Texture::solid({0.8f, 0.8f, 0.7f, 1}, "plaster");
        brick = std::make_shared<Material>();
        brick->mainTexture = Texture::solid({0.6f, 0.2f, 0.1f, 1}, "brick");
        glass = std::make_shared<Material>();
        glass->setShader(Shader::find("Legacy Shaders/Transparent/VertexLit"));
    }
    MeshRenderer& box(const std::string& name, Vec3 at, std::shared_ptr<const Material> m) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<MeshFilter>().mesh.asset = cube;
        auto& r = o.addComponent<MeshRenderer>();
        r.setSharedMaterial(std::move(m));
        return r;
    }
    DrawList list() { return DrawList::build(RenderWorld::of(world), *camera, 16.0f / 9); }

    World world;
    Camera* camera = nullptr;
    std::shared_ptr<const Mesh> cube = Mesh::primitive("Cube");
    std::shared_ptr<Material> plaster, brick, glass;
};

TEST_F(DrawLists, rooms_out_of_view_cost_no_draws) {
    // A room ahead of the camera and two behind it and far off to the side.
    for (int i = 0; i < 10; ++i) box("ahead", {static_cast<float>(i) - 5, 0, 10}, plaster);
    for (int i = 0; i < 40; ++i) box("behind", {static_cast<float>(i) * 0.4f - 8, 0, -10}, plaster);
    for (int i = 0; i < 40; ++i) box("far", {0, 0, 200.0f + static_cast<float>(i)}, plaster);
    DrawList l = list();
    EXPECT_EQ(l.visibleRenderers, 10u);
    EXPECT_EQ(l.culledRenderers, 80u);
    ASSERT_EQ(l.opaque.size(), 1u);
    EXPECT_EQ(l.opaque[0].instances.size(), 10u);
    // Turning round shows the other room instead.
    camera->transform().setLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(list().visibleRenderers, 40u);
}

TEST_F(DrawLists, surfaces_sharing_mesh_texture_and_shader_are_one_draw) {
    for (int i = 0; i < 30; ++i) box("wall", {static_cast<float>(i % 6) - 3, static_cast<float>(i / 6) - 2, 12}, plaster);
    for (int i = 0; i < 5; ++i) box("chimney", {static_cast<float>(i) - 2, 3, 12}, brick);
    // A renderer with its own copy of the plaster in another colour still batches with the rest.
    MeshRenderer& tinted = box("tinted", {0, -3, 12}, plaster);
    tinted.material().setColor({1, 0, 0, 1});
    DrawList l = list();
    ASSERT_EQ(l.opaque.size(), 2u);
    size_t plasterBatch = l.opaque[0].texture == plaster->mainTexture.get() ? 0 : 1;
    EXPECT_EQ(l.opaque[plasterBatch].instances.size(), 31u);
    EXPECT_EQ(l.opaque[1 - plasterBatch].instances.size(), 5u);
    bool redSeen = false;
    for (const auto& inst : l.opaque[plasterBatch].instances) redSeen |= inst.color == Vec4(1, 0, 0, 1);
    EXPECT_TRUE(redSeen);
}

TEST_F(DrawLists, blended_surfaces_come_far_to_near_after_the_opaque_ones) {
    box("near pane", {0, 0, 3}, glass);
    box("far pane", {0, 0, 20}, glass);
    box("middle pane", {0, 0, 8}, glass);
    box("wall", {0, 0, 30}, plaster);
    DrawList l = list();
    ASSERT_EQ(l.blended.size(), 3u);
    EXPECT_EQ(l.opaque.size(), 1u);
    EXPECT_GT(l.blended[0].distance, l.blended[1].distance);
    EXPECT_GT(l.blended[1].distance, l.blended[2].distance);
}

TEST_F(DrawLists, a_fading_renderer_moves_to_the_blended_pass_alone) {
    MeshRenderer& a = box("ragdoll", {0, 0, 5}, plaster);
    box("other", {1, 0, 5}, plaster);
    a.material().setShader(Shader::find("Legacy Shaders/Transparent/VertexLit"));
    a.material().setColor({1, 1, 1, 0.4f});
    DrawList l = list();
    ASSERT_EQ(l.blended.size(), 1u);
    EXPECT_FLOAT_EQ(l.blended[0].batch.instances[0].color.w, 0.4f);
    ASSERT_EQ(l.opaque.size(), 1u);
    EXPECT_EQ(l.opaque[0].instances.size(), 1u);
}

TEST_F(DrawLists, extra_materials_draw_over_the_last_submesh) {
    MeshRenderer& r = box("door", {0, 0, 5}, plaster);
    r.setSharedMaterial(brick, 1);
    DrawList l = list();
    ASSERT_EQ(l.opaque.size(), 2u);
    EXPECT_EQ(l.opaque[0].range.indexCount, cube->indices.size());
    EXPECT_EQ(l.opaque[1].range.indexCount, cube->indices.size());
}

}  // namespace
