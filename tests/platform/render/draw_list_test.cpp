/*
 * Builds draw lists from small worlds of boxes and lamps and checks what is culled, how surfaces
 * are batched, in which order blended ones come and which lights a copy names. The fixture owns
 * one world and makes fresh lists through DrawList::build, while other tests keep one list and
 * call rebuild on it after a change. State can be remembered both in a kept list and in the
 * world's RenderWorld, so the strictest tests compare a kept list with one drawn for the first
 * time in a second world, which must go through the same steps in the same order.
 */
#include "platform/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/render/camera.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::render;

namespace {

// GoogleTest constructs a new fixture for every test, so neither objects nor anything RenderWorld
// remembers passes from one test to the next.
class DrawLists : public ::testing::Test {
protected:
    DrawLists() {
        camera = &world.createObject("Main Camera").addComponent<Camera>();
        // Several tests depend on this depth: a box 200 ahead lies straight in front of the camera
        // and is still culled.
        camera->farClipPlane = 100;
        plaster = std::make_shared<Material>();
        plaster->mainTexture = Texture::solid({0.8f, 0.8f, 0.7f, 1}, "plaster");
        brick = std::make_shared<Material>();
        brick->mainTexture = Texture::solid({0.6f, 0.2f, 0.1f, 1}, "brick");
        glass = std::make_shared<Material>();
        // The shader is what sends a surface to the blended list; plaster and brick keep the
        // default one and land in the opaque list.
        glass->setShader(Shader::find("Legacy Shaders/Transparent/VertexLit"));
    }
    // Renderers given the same pointer share one material until material() is called on one of
    // them, which then gets a copy of its own. The world owns the object, so the returned
    // reference is good only until that object is destroyed.
    MeshRenderer& box(const std::string& name, Vec3 at, std::shared_ptr<const Material> m) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<MeshFilter>().mesh = cube;
        auto& r = o.addComponent<MeshRenderer>();
        r.setSharedMaterial(std::move(m));
        return r;
    }
    // Starts from an empty list on each call, so anything stale that shows up here comes from the
    // RenderWorld and not from an earlier list.
    DrawList list() { return DrawList::build(world.system<RenderWorld>(), *camera, 16.0f / 9); }

    World world;
    Camera* camera = nullptr;
    // One mesh object serves all the boxes, which lets boxes with the same texture and shader fall
    // into one batch.
    std::shared_ptr<const Mesh> cube = Mesh::primitive("Cube");
    std::shared_ptr<Material> plaster, brick, glass;
};

TEST_F(DrawLists, rooms_out_of_view_cost_no_draws) {
    // A room ahead of the camera and two behind it and far off to the side.
    for (int i = 0; i < 10; ++i) box("ahead", {static_cast<float>(i) - 5, 0, 10}, plaster);
    // These run from x = -8 to 7.6, narrow enough that all forty fit in the view once the camera
    // has turned round.
    for (int i = 0; i < 40; ++i) box("behind", {static_cast<float>(i) * 0.4f - 8, 0, -10}, plaster);
    for (int i = 0; i < 40; ++i) box("far", {0, 0, 200.0f + static_cast<float>(i)}, plaster);
    DrawList l = list();
    EXPECT_EQ(l.visibleRenderers, 10u);
    // Forty behind the camera and forty between z = 200 and 239, past the far plane at 100.
    EXPECT_EQ(l.culledRenderers, 80u);
    ASSERT_EQ(l.opaque.size(), 1u);
    EXPECT_EQ(l.opaque[0].instances.size(), 10u);
    // Turning round shows the other room instead.
    camera->transform().setLocalEulerAngles({0, 180, 0});
    // After the half turn the ten boxes ahead and the forty far ones are behind the camera, so
    // just the forty at z = -10 remain.
    EXPECT_EQ(list().visibleRenderers, 40u);
}

TEST_F(DrawLists, surfaces_sharing_mesh_texture_and_shader_are_one_draw) {
    for (int i = 0; i < 30; ++i)
        box("wall", {static_cast<float>(i % 6) - 3, static_cast<float>(i / 6) - 2, 12}, plaster);
    for (int i = 0; i < 5; ++i) box("chimney", {static_cast<float>(i) - 2, 3, 12}, brick);
    // A renderer with its own copy of the plaster in another colour still batches with the rest.
    MeshRenderer& tinted = box("tinted", {0, -3, 12}, plaster);
    // material() copies the plaster for this renderer, but the copy keeps the same texture and
    // shader. Colour travels with each instance instead of splitting the batch, which makes 30 + 1
    // = 31 copies in it.
    tinted.material().setColor({1, 0, 0, 1});
    DrawList l = list();
    ASSERT_EQ(l.opaque.size(), 2u);
    // The order of the two opaque batches is not part of what is tested, so the plaster one is
    // found by its texture and the other is 1 minus its index. The size check above has to stop
    // the test first if there are not two.
    size_t plasterBatch = l.opaque[0].texture == plaster->mainTexture.get() ? 0 : 1;
    EXPECT_EQ(l.opaque[plasterBatch].instances.size(), 31u);
    EXPECT_EQ(l.opaque[1 - plasterBatch].instances.size(), 5u);
    bool redSeen = false;
    for (const auto& inst : l.opaque[plasterBatch].instances) redSeen |= inst.color == Vec4(1, 0, 0, 1);
    EXPECT_TRUE(redSeen);
}

TEST_F(DrawLists, blended_surfaces_come_far_to_near_after_the_opaque_ones) {
    // Added at depths 3, 20 and 8, so neither the order of creation nor its reverse would pass as
    // far to near.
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
    // The copy made by material() takes the transparent shader, while the plaster shared with the
    // other box stays opaque. That box must therefore remain in the opaque list as a batch of one.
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
    // The cube has a single submesh, so slot 1 has none of its own and draws the last one again.
    // Both batches then cover the whole index list, one with plaster and one with brick.
    r.setSharedMaterial(brick, 1);
    DrawList l = list();
    ASSERT_EQ(l.opaque.size(), 2u);
    EXPECT_EQ(l.opaque[0].range.indexCount, cube->indices.size());
    EXPECT_EQ(l.opaque[1].range.indexCount, cube->indices.size());
}

}  // namespace

namespace {

class LitDrawLists : public DrawLists {
protected:
    // The light keeps its default type and colour; tests that need another type set it on the
    // returned reference.
    Light& lamp(Vec3 at, float range, float intensity = 1) {
        GameObject& o = world.createObject("lamp");
        o.transform().setPosition(at);
        auto& l = o.addComponent<Light>();
        l.range = range;
        l.intensity = intensity;
        return l;
    }
    // The positions of the lights the first opaque copy names: lit per pixel, then per vertex.
    std::pair<std::vector<Vec3>, std::vector<Vec3>> lightsOfFirst() {
        DrawList l = list();
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so an empty list is reported here and the plain check below prevents the indexing.
        EXPECT_FALSE(l.opaque.empty());
        std::pair<std::vector<Vec3>, std::vector<Vec3>> out;
        if (l.opaque.empty()) return out;
        const Instance& inst = l.opaque[0].instances[0];
        // The slots of an instance hold indices into the list's own lights, with kNoLight for an
        // empty slot. Slots 0 to 3 are lit per pixel and the rest per vertex, and each group is
        // read in slot order, so the results also show the ranking.
        for (size_t i = 0; i < inst.lights.size(); ++i)
            if (inst.lights[i] != kNoLight)
                (i < 4 ? out.first : out.second).push_back(Vec3(l.lights[inst.lights[i]].position));
        return out;
    }
};

TEST_F(LitDrawLists, a_renderer_is_lit_by_the_lights_whose_range_reaches_its_box_strongest_first) {
    box("chair", {0, 0, 10}, plaster);  // a unit box around (0, 0, 10)
    lamp({0, 3, 10}, 2);                // ends 0.5 short of the box
    lamp({3, 0, 10}, 4);                // reaches it, from 2.5 away
    lamp({0, 0, 11.5f}, 4);             // reaches it, from 1 away
    // Two lights reach the box and are split evenly: the stronger goes per pixel, the weaker per
    // vertex, even though the per-pixel slots have room for both. The lamp that falls short
    // appears in neither group.
    auto [perPixel, perVertex] = lightsOfFirst();
    EXPECT_EQ(perPixel, (std::vector<Vec3>{{0, 0, 11.5f}}));
    EXPECT_EQ(perVertex, (std::vector<Vec3>{{3, 0, 10}}));
}

TEST_F(LitDrawLists, a_crowd_of_lights_keeps_the_strongest_up_to_the_quality_level) {
    box("wall", {0, 0, 10}, plaster);
    // The lamps stand at heights 0.6 to 2.4 above a box whose top is at 0.5. With a range of 12
    // all ten reach it, so only the limit on the count can leave any out.
    for (int i = 0; i < 10; ++i) lamp({0, 0.6f + 0.2f * static_cast<float>(i), 10}, 12);
    for (int quality : {1, 0}) {
        world.system<RenderWorld>().setQualityLevel(quality);
        auto [perPixel, perVertex] = lightsOfFirst();
        // Quality 1 keeps eight of the ten lamps, four per pixel and four per vertex; quality 0
        // keeps four, two and two.
        const size_t half = quality == 1 ? 4 : 2;
        ASSERT_EQ(perPixel.size(), half) << quality;
        ASSERT_EQ(perVertex.size(), half) << quality;
        // The nearest lamps, nearest first; the farther ones are left out.
        for (size_t i = 0; i < half; ++i) EXPECT_NEAR(perPixel[i].y, 0.6f + 0.2f * static_cast<float>(i), 1e-5f);
        // The last one kept is lamp 7 at height 2.0 for quality 1, and lamp 3 at height 1.2 for
        // quality 0. A farther lamp taken in place of a nearer one would show here.
        EXPECT_NEAR(perVertex.back().y, 0.6f + 0.2f * static_cast<float>(2 * half - 1), 1e-5f);
    }
}

TEST_F(LitDrawLists, lights_are_found_again_when_a_lamp_or_the_renderer_moves) {
    MeshRenderer& chair = box("chair", {0, 0, 10}, plaster);
    // The near face of the chair is at z = 10.5, so the lamp is 1.5 away and within its range of
    // 2. Moved to 20 it is 9.5 away; with the chair at 19 the gap is 0.5, which a range of 0.1 no
    // longer bridges.
    Light& l = lamp({0, 0, 12}, 2);
    EXPECT_EQ(lightsOfFirst().first.size(), 1u);
    l.transform().setPosition({0, 0, 20});
    EXPECT_TRUE(lightsOfFirst().first.empty()) << "the lamp moved away";
    chair.transform().setPosition({0, 0, 19});
    EXPECT_EQ(lightsOfFirst().first.size(), 1u) << "the chair followed it";
    l.range = 0.1f;
    EXPECT_TRUE(lightsOfFirst().first.empty()) << "its range shrank";
    // The range is restored first, so that the empty result that follows can come only from the
    // object being inactive.
    l.range = 2;
    l.gameObject().setActive(false);
    EXPECT_TRUE(lightsOfFirst().first.empty()) << "switched off";
}

TEST_F(LitDrawLists, a_list_kept_from_frame_to_frame_shows_every_change_to_the_lights_it_names) {
    box("chair", {0, 0, 10}, plaster);
    Light& l = lamp({0, 1, 10}, 4);
    // The changes add up, as the same lamp goes through all of them in this order. The spot angle
    // is narrowed only after the lamp has become a spot, and directional comes last.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved",
         [&] {
             l.transform().setPosition({0.5f, 1, 10});
         }},
        {"turned",
         [&] {
             l.transform().setLocalEulerAngles({90, 0, 0});
         }},
        {"moved with its parent",
         [&] {
             // The stand starts at the origin, so attaching the lamp leaves it where it is.
             // Raising the stand by 0.5 then moves the lamp in the world without a call on the
             // lamp's own transform.
             world.createObject("stand").transform().setPosition({0, 0, 0});
             l.transform().setParent(&world.find("stand")->transform());
             world.find("stand")->transform().setPosition({0, 0.5f, 0});
         }},
        {"recoloured",
         [&] {
             l.color = {1, 0.5f, 0, 1};
         }},
        {"brightened", [&] { l.intensity = 3; }},
        {"reaching farther", [&] { l.range = 6; }},
        {"made a spot", [&] { l.lightType = LightType::Spot; }},
        {"narrowed", [&] { l.spotAngle = 12; }},
        {"made directional", [&] { l.lightType = LightType::Directional; }},
    };
    DrawList kept;
    auto& rw = world.system<RenderWorld>();
    for (const auto& [what, change] : changes) {
        // The rebuild before the change makes the kept list hold the old light, and the one after
        // it must notice the difference. With one rebuild alone nothing stale could be caught.
        kept.rebuild(rw, *camera, 16.0f / 9);
        change();
        kept.rebuild(rw, *camera, 16.0f / 9);
        const DrawList fresh = list();
        ASSERT_EQ(kept.lights.size(), 1u) << what;
        ASSERT_EQ(fresh.lights.size(), 1u) << what;
        EXPECT_EQ(kept.lights[0].position, fresh.lights[0].position) << what;
        EXPECT_EQ(kept.lights[0].color, fresh.lights[0].color) << what;
        EXPECT_EQ(kept.lights[0].spot, fresh.lights[0].spot) << what;
    }
}

TEST_F(DrawLists, a_renderer_given_its_mesh_after_it_went_live_is_drawn_at_once) {
    // Thousands of renderers elsewhere, so that taking turns would not reach it soon.
    for (int i = 0; i < 3000; ++i) box("far", {static_cast<float>(i), 0, -50}, plaster);
    GameObject& o = world.createObject("late");
    o.transform().setPosition({0, 0, 10});
    auto& filter = o.addComponent<MeshFilter>();
    o.addComponent<MeshRenderer>().setSharedMaterial(brick);
    DrawList l = list();
    // The renderer is already live and listed without a mesh, and the 3000 others are behind the
    // camera, so nothing is visible yet.
    EXPECT_EQ(l.visibleRenderers, 0u);
    filter.mesh = cube;
    l.rebuild(world.system<RenderWorld>(), *camera, 16.0f / 9);
    EXPECT_EQ(l.visibleRenderers, 1u);
}

TEST_F(DrawLists, every_way_a_renderer_comes_to_show_another_mesh_counts_in_the_next_list) {
    // Thousands of renderers elsewhere, so that checking meshes in turns would not come round
    // to the one changed soon; it stands beside the view, where a cube is not seen and a 10 x 10
    // plane reaches in.
    for (int i = 0; i < 3000; ++i) box("far", {static_cast<float>(i), 0, -50}, plaster);
    auto plane = Mesh::primitive("Plane");
    // Destruction is deferred, so one frame has to run before the renderer is really without its
    // filter.
    auto takeFilterAway = [&](GameObject& o) {
        world.destroy(*o.getComponent<MeshFilter>());
        world.frame(1 / 60.0f);  // destroyed at the end of the frame
    };
    struct Case {
        const char* name;
        bool planeBefore;  // else a cube
        std::function<void(GameObject&)> change;
        size_t seenAfter;
    };
    const std::vector<Case> cases = {
        {"the filter's mesh assigned", false, [&](GameObject& o) { o.getComponent<MeshFilter>()->mesh = plane; }, 1},
        {"another filter's reference copied", false,
         [&](GameObject& o) {
             // Assigns from a field of the same type instead of from the mesh pointer, which is a
             // separate way in. The source filter belongs to no object and is gone when the lambda
             // returns.
             MeshFilter other;
             other.mesh = plane;
             o.getComponent<MeshFilter>()->mesh = other.mesh;
         },
         1},
        {"the filter destroyed", true, [&](GameObject& o) { takeFilterAway(o); }, 0},
        {"the mesh taken away", true, [&](GameObject& o) { o.getComponent<MeshFilter>()->mesh = AssetRef<Mesh>{}; }, 0},
        {"a filter added to a renderer without one", false,
         [&](GameObject& o) {
             takeFilterAway(o);
             // This list is built and thrown away so that the RenderWorld meets the renderer while
             // it has no filter. Adding the filter afterwards then has to be noticed as a change.
             list();
             o.addComponent<MeshFilter>().mesh = plane;
         },
         1},
    };
    for (const Case& c : cases) {
        GameObject& o = world.createObject(c.name);
        // Centred on x = 15 the cube spans 14.5 to 15.5, outside the view, while the plane reaches
        // inwards to x = 10. Visibility alone therefore tells which mesh the culling is using.
        o.transform().setPosition({15, 0, 10});
        o.addComponent<MeshFilter>().mesh = c.planeBefore ? plane : cube;
        o.addComponent<MeshRenderer>().setSharedMaterial(brick);
        DrawList l = list();
        // Confirms the starting state; without it a case expecting 0 could pass because the object
        // had not been visible at all.
        EXPECT_EQ(l.visibleRenderers, c.planeBefore ? 1u : 0u) << c.name;
        c.change(o);
        l.rebuild(world.system<RenderWorld>(), *camera, 16.0f / 9);
        EXPECT_EQ(l.visibleRenderers, c.seenAfter) << c.name;
        // The object is removed, and the frame run, before the next case, or a visible plane left
        // here would be added to that case's count.
        world.destroy(o);
        world.frame(1 / 60.0f);
    }
}

TEST_F(DrawLists, culling_by_areas_keeps_exactly_the_boxes_the_view_may_see) {
    // Boxes of many sizes over a wide level; some move and change meshes between views.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-150, 150), height(-10, 30), size(0.2f, 30), turn(0, 360);
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 2000; ++i) {
        MeshRenderer& r = box("part", {place(rng), height(rng), place(rng)}, i % 2 ? plaster : brick);
        r.transform().setLocalScale({size(rng), size(rng) * 0.2f, size(rng)});
        all.push_back(&r);
    }
    auto plane = Mesh::primitive("Plane");  // 10 x 10: a box of another size
    for (int view = 0; view < 12; ++view) {
        for (int i = 0; i < 50; ++i) {
            MeshRenderer& r = *all[static_cast<size_t>(rng() % all.size())];
            // Ten of the fifty picks swap the mesh, with plane for odd i and cube for even, and
            // forty move the part. A part can be picked more than once, or be given the mesh it
            // already has.
            if (i % 5 == 0)
                r.getComponent<MeshFilter>()->mesh = i % 2 ? plane : cube;
            else
                r.transform().setPosition({place(rng), height(rng), place(rng)});
        }
        camera->transform().setPosition({place(rng), height(rng), place(rng)});
        camera->transform().setLocalEulerAngles({turn(rng) / 8, turn(rng), 0});
        camera->farClipPlane = 120;
        // Meshes swapped out of view count at once, in the very next list.
        DrawList l = list();
        // The expected count comes from testing every box directly against the same frustum.
        // Equality is required, so the index may neither lose a box nor let an extra one through.
        Frustum frustum(camera->projectionMatrix(16.0f / 9) * camera->viewMatrix());
        size_t seen = 0;
        for (const MeshRenderer* r : all) seen += frustum.intersects(r->worldBounds());
        EXPECT_EQ(l.visibleRenderers, seen) << "view " << view;
        // A renderer skipped together with its whole area must still be counted as culled.
        EXPECT_EQ(l.visibleRenderers + l.culledRenderers, all.size());
    }
}

}  // namespace

namespace {

// Everything a drawn picture depends on, in drawing order.
void expectSameDrawing(const DrawList& kept, const DrawList& fresh, int step) {
    // A failed ASSERT leaves only this lambda, so the remaining batches are still compared after a
    // mismatch in one of them.
    auto sameInstances = [&](std::span<const Instance> a, std::span<const Instance> b) {
        ASSERT_EQ(a.size(), b.size()) << "step " << step;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].model, b[i].model) << "step " << step << ", copy " << i;
            EXPECT_EQ(a[i].color, b[i].color) << "step " << step << ", copy " << i;
            EXPECT_EQ(a[i].uvTransform, b[i].uvTransform) << "step " << step << ", copy " << i;
            EXPECT_EQ(a[i].lights, b[i].lights) << "step " << step << ", copy " << i;
        }
    };
    auto sameBatch = [&](const Batch& a, const Batch& b) {
        // Compares addresses, so both worlds have to be given the same mesh, texture and shader
        // objects. Materials are not compared, which leaves each world free to hold its own
        // copies.
        EXPECT_EQ(a.mesh, b.mesh) << "step " << step;
        EXPECT_EQ(a.texture, b.texture) << "step " << step;
        EXPECT_EQ(a.shader, b.shader) << "step " << step;
        EXPECT_EQ(a.range.firstIndex, b.range.firstIndex) << "step " << step;
        sameInstances(a.instances, b.instances);
    };
    ASSERT_EQ(kept.opaque.size(), fresh.opaque.size()) << "step " << step;
    for (size_t i = 0; i < kept.opaque.size(); ++i) sameBatch(kept.opaque[i], fresh.opaque[i]);
    ASSERT_EQ(kept.blended.size(), fresh.blended.size()) << "step " << step;
    for (size_t i = 0; i < kept.blended.size(); ++i) sameBatch(kept.blended[i].batch, fresh.blended[i].batch);
    ASSERT_EQ(kept.lights.size(), fresh.lights.size()) << "step " << step;
    // Instances name lights by index, so equal indices mean the same lamps only if both lists hold
    // their lights in the same order.
    for (size_t i = 0; i < kept.lights.size(); ++i) EXPECT_EQ(kept.lights[i].position, fresh.lights[i].position);
}

// The same room built and changed alike in a world of its own, so that a list kept from frame
// to frame in one can be held against a fresh list of each frame in the other.
struct ChangingRoom {
    World world;
    Camera* camera = nullptr;
    std::vector<MeshRenderer*> parts;
    // Both rooms draw from the same seed, so they stay alike only while the constructor and
    // change() take the same numbers in the same order. A draw that depended on whether a list had
    // been built would set them apart.
    std::mt19937 rng{11};

    ChangingRoom(const std::shared_ptr<const Mesh>& cube,
                 const std::vector<std::shared_ptr<const Material>>& materials) {
        std::uniform_real_distribution<float> place(-20, 20);
        camera = &world.createObject("Main Camera").addComponent<Camera>();
        camera->farClipPlane = 100;
        for (int i = 0; i < 400; ++i) {
            GameObject& o = world.createObject("part");
            o.transform().setPosition({place(rng), place(rng) * 0.1f, place(rng)});
            o.addComponent<MeshFilter>().mesh = cube;
            parts.push_back(&o.addComponent<MeshRenderer>());
            parts.back()->setSharedMaterial(materials[static_cast<size_t>(i) % materials.size()]);
        }
        for (int i = 0; i < 12; ++i) {
            GameObject& o = world.createObject("lamp");
            o.transform().setPosition({place(rng), 2, place(rng)});
            o.addComponent<Light>().range = 8;
        }
    }
    // The view walks on; one part moves, takes another texture, material or shader, or goes.
    void change(int frame, const std::vector<std::shared_ptr<const Material>>& materials,
                const std::shared_ptr<const Texture>& moss) {
        std::uniform_real_distribution<float> place(-20, 20), step(-0.3f, 0.3f), turn(-4, 4);
        camera->transform().translate({step(rng), 0, step(rng) + 0.1f});
        camera->transform().rotate({0, turn(rng), 0});
        if (frame == 60) camera->transform().setLocalEulerAngles({0, 180, 0});  // a jump
        MeshRenderer& r = *parts[rng() % parts.size()];
        switch (frame % 6) {
            case 0:
                r.transform().setPosition({place(rng), 0, place(rng)});
                break;
            case 1:
                // Written through material(), so the moss lands in this renderer's own copy. The
                // shared materials serve the kept room and the fresh ones alike, and a write to
                // them would leak from one room to the other.
                r.material().mainTexture = moss;
                break;
            case 2:
                r.setSharedMaterial(materials[static_cast<size_t>(frame) % materials.size()]);
                break;
            case 3:
                r.material().setShader(Shader::find(frame % 4 ? "Unlit/Color" : "Unlit/Transparent"));
                break;
            case 4:
                r.setEnabled(!r.enabled());
                // A toggle, so a part switched off earlier comes back if it is picked again, and
                // the kept list has to take it in once more.
                break;
            default:
                break;  // only the view moves
        }
    }
    DrawList& rebuild(DrawList& l) {
        l.rebuild(world.system<RenderWorld>(), *camera, 16.0f / 9);
        return l;
    }
};

TEST_F(DrawLists, a_list_kept_from_frame_to_frame_draws_what_a_first_list_draws) {
    // What the kept list and the culling index remember from earlier builds (depth order,
    // batches, slots, lights) never shows: every tenth frame the same room is built anew, changed
    // alike and drawn for the first time.
    const std::vector<std::shared_ptr<const Material>> materials = {plaster, brick, plaster, glass, brick};
    auto moss = Texture::solid({0.1f, 0.9f, 0.1f, 1}, "moss");
    ChangingRoom keptRoom(cube, materials);
    DrawList kept;
    for (int frame = 0; frame < 120; ++frame) {
        keptRoom.change(frame, materials, moss);
        keptRoom.rebuild(kept);
        // Compares at frames 9, 19 and so on up to 119, twelve times in all, because each
        // comparison replays the room from the start.
        if (frame % 10 != 9) continue;
        ChangingRoom freshRoom(cube, materials);
        for (int f = 0; f <= frame; ++f) freshRoom.change(f, materials, moss);
        DrawList fresh;
        expectSameDrawing(kept, freshRoom.rebuild(fresh), frame);
    }
}

TEST_F(DrawLists, a_change_through_a_reference_kept_from_before_shows_in_the_next_list) {
    // A list drawn, then one change made through something held since before it was drawn.
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&, Material& own)> change;
    };
    auto moss = Texture::solid({0.1f, 0.9f, 0.1f, 1}, "moss");
    // The lambdas read the fixture's plaster when they run, not when this table is made. Each
    // change must therefore be applied before plaster is replaced for the next room, or it would
    // reach the wrong one.
    const Case cases[] = {
        {"the texture of a shared material", [&](MeshRenderer&, Material&) { plaster->mainTexture = moss; }},
        {"the shader of a shared material", [&](MeshRenderer&, Material&) { plaster->setShader(glass->shaderPtr()); }},
        {"the texture of the renderer's own copy", [&](MeshRenderer&, Material& own) { own.mainTexture = moss; }},
        {"a material copied over the own copy", [&](MeshRenderer&, Material& own) { own = *glass; }},
        {"a second slot", [&](MeshRenderer& r, Material&) { r.setSharedMaterial(brick, 1); }},
        {"another shared material in the slot", [&](MeshRenderer& r, Material&) { r.setSharedMaterial(brick); }},
    };
    // The same three boxes in a world of their own, all sharing the plaster.
    struct Room {
        World world;
        Camera* view = nullptr;
        MeshRenderer* chair = nullptr;
        Material* own = nullptr;  // the table's own copy
        Room(const std::shared_ptr<const Mesh>& cube, const std::shared_ptr<Material>& plaster) {
            view = &world.createObject("Main Camera").addComponent<Camera>();
            auto place = [&](const char* name, Vec3 at) -> MeshRenderer& {
                GameObject& o = world.createObject(name);
                o.transform().setPosition(at);
                o.addComponent<MeshFilter>().mesh = cube;
                auto& r = o.addComponent<MeshRenderer>();
                r.setSharedMaterial(plaster);
                return r;
            };
            place("wall", {1, 0, 8});
            chair = &place("chair", {0, 0, 6});
            // The table's copy is made here, before the first list, so the reference used later
            // really is an old one. The wall and the chair go on sharing the plaster.
            own = &place("table", {-1, 0, 7}).material();
        }
        DrawList list() { return DrawList::build(world.system<RenderWorld>(), *view, 16.0f / 9); }
    };
    for (const Case& c : cases) {
        // The comparison reports only a step number, which is 0 for all cases, so the trace is
        // what names the case in a failure.
        SCOPED_TRACE(c.what);
        plaster = std::make_shared<Material>();  // the cases change it
        Room drawn(cube, plaster);
        DrawList kept = drawn.list();
        c.change(*drawn.chair, *drawn.own);
        kept.rebuild(drawn.world.system<RenderWorld>(), *drawn.view, 16.0f / 9);
        // The same change in a room not drawn before it, with a plaster of its own.
        plaster = std::make_shared<Material>();
        Room fresh(cube, plaster);
        c.change(*fresh.chair, *fresh.own);
        expectSameDrawing(kept, fresh.list(), 0);
    }
}

}  // namespace
