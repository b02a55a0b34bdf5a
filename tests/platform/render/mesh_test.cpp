/*
 * Exercises mesh building and loading: the built-in primitives, bounds under a transform, meshes
 * read from OBJ and JSON files, and blend shapes. The geometry checks share two helpers, one
 * comparing vectors within a tolerance and one counting triangles that face away from their
 * normals, so built and imported meshes are held to the same winding. The file tests first write a
 * small mesh into a scratch asset folder and then ask for it by its bare name, the path a
 * component's mesh takes too.
 */
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>

#include "asset_folder.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::render;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Every triangle must face where its vertex normals point, in the winding the renderer culls by
// (counter-clockwise on screen, which in this left-handed world is cross(b-a, c-a) against the
// normal).
int wronglyWoundTriangles(const Mesh& m) {
    int wrong = 0;
    // Testing t + 2 against the size leaves out an incomplete last triple and also holds for an
    // empty index list, where size() - 2 would wrap around.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with no area has no facing; its dot product of about 0 would otherwise be
        // counted as wrong below.
        if (glm::length(face) < 1e-9f) continue;
        // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1). With normals of
        // (0,0,-1) the dot product is -3, which is right here; a triangle edge-on to its normals
        // gives 0 and counts as wrong.
        if (glm::dot(face, a.normal + b.normal + c.normal) >= 0) ++wrong;
    }
    return wrong;
}

TEST(Primitives, have_the_usual_sizes_and_face_outward) {
    struct Case {
        const char* name;
        Vec3 min, max;
    };
    const Case cases[] = {
        {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Plane", {-5, 0, -5}, {5, 0, 5}},
        {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Mesh::primitive(c.name);
        // An unknown name gives null, so this has to stop the test before m is dereferenced.
        ASSERT_TRUE(m);
        // The tolerance is wider than the helper's default because the vertices of a round shape
        // may come close to its full extent without reaching it.
        expectNear(m->bounds.min, c.min, 2e-3f);
        expectNear(m->bounds.max, c.max, 2e-3f);
        EXPECT_EQ(m->indices.size() % 3, 0u);
        EXPECT_EQ(wronglyWoundTriangles(*m), 0);
        ASSERT_EQ(m->submeshes.size(), 1u);
        EXPECT_EQ(m->submeshes[0].indexCount, m->indices.size());
        for (const auto& v : m->vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-3f);
    }
    // The quad faces a camera that looks down +Z at it.
    EXPECT_EQ(Mesh::primitive("Quad")->vertices[0].normal, Vec3(0, 0, -1));
    EXPECT_EQ(Mesh::primitive("Teapot"), nullptr);
}

TEST(Bounds, follow_rotation_and_scale_of_the_object) {
    // Scale applies first, then rotation, then position: half the X length becomes 0.5 * 4 = 2,
    // the quarter turn about Y lays it along Z, and the move puts the centre at X = 10. Rotating
    // before scaling would leave the box long in X instead.
    Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    World world;
    GameObject& o = world.createObject("box");
    o.transform().setPosition({10, 0, 0});
    o.transform().setLocalScale({4, 1, 1});
    o.transform().setLocalEulerAngles({0, 90, 0});
    Bounds b = unit.transformed(o.transform().localToWorld());
    expectNear(b.min, {9.5f, -0.5f, -2});
    expectNear(b.max, {10.5f, 0.5f, 2});
}

class MeshFiles : public ::testing::Test {
protected:
    // Must stay above assets: members are built in declaration order, and assets takes its root
    // from this folder.
    fixtures::AssetFolder folder;
    Assets assets{folder.root()};
};

TEST_F(MeshFiles, obj_files_load_with_material_groups_as_submeshes) {
    folder.write("meshes/panel.obj", R"(# two quads, two materials, as a right-handed tool writes them
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 0 2 0
v 1 2 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl wood
f 1/1/1 2/2/1 3/3/1 4/4/1
usemtl metal
f 4/1/1 3/2/1 6/3/1 5/4/1
)");
    auto m = assets.get<Mesh>("panel");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->submeshes.size(), 2u);
    // A quad is split into two triangles, so the first group holds 6 indices and the second starts
    // at index 6.
    EXPECT_EQ(m->submeshes[0].indexCount, 6u);
    EXPECT_EQ(m->submeshes[1].firstIndex, 6u);
    // Mirrored in X into this left-handed world, with the winding still facing its normal.
    expectNear(m->bounds.min, {-1, 0, 0});
    // The file's X range of 0 to 1 becomes -1 to 0, while Y keeps its range of 0 to 2.
    expectNear(m->bounds.max, {0, 2, 0});
    EXPECT_EQ(wronglyWoundTriangles(*m), 0);
}

TEST_F(MeshFiles, damaged_or_unsafe_mesh_files_are_refused_with_the_line) {
    folder.write("meshes/broken.obj", "v 0 0 0\nv 1 0 0\nf 1 2 9\n");
    try {
        assets.get<Mesh>("broken");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken.obj:3: index 9 out of range"), std::string::npos) << e.what();
    }
    // A name that climbs out of the folder throws, whereas a well-formed name with no file behind
    // it returns null, so callers have to handle both.
    EXPECT_THROW(assets.get<Mesh>("../secret"), std::invalid_argument);
    EXPECT_EQ(assets.get<Mesh>("absent"), nullptr);
}

TEST_F(MeshFiles, blend_shapes_are_found_by_name_and_deform_by_weight) {
    folder.write("meshes/envelope.mesh.json", R"({
      "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
      "triangles": [0, 2, 1],
      "blendShapes": [ { "name": "Deflated", "deltas": [[0, 0, 0], [0, 0, 0], [0, -1, 0]] } ] })");
    World world({folder.root(), nullptr, 1});
    GameObject& o = world.createObject("balloon");
    auto& skin = o.addComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = world.assets().get<Mesh>("envelope");
    ASSERT_TRUE(skin.sharedMesh);
    int index = skin.blendShapeIndex("Deflated");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(skin.blendShapeIndex("DinBlendShapeHär"), -1);
    EXPECT_FLOAT_EQ(skin.blendShapeWeight(index), 0);
    EXPECT_FALSE(skin.hasDeformation());
    skin.setBlendShapeWeight(index, 50);
    EXPECT_FLOAT_EQ(skin.blendShapeWeight(index), 50);
    EXPECT_TRUE(skin.hasDeformation());
    // Weights run to 100. At 50 the third vertex moves by half its delta: (0, 1, 0) + 0.5 * (0,
    // -1, 0) = (0, 0.5, 0).
    auto v = skin.mesh()->deformed(skin.blendShapeWeights);
    expectNear(v[2].position, {0, 0.5f, 0});
    skin.setBlendShapeWeight(7, 10);  // no such shape: nothing happens
    EXPECT_FLOAT_EQ(skin.blendShapeWeight(7), 0);
    // The box covers the shape at full weight as well as at rest.
    expectNear(skin.mesh()->bounds.min, {0, 0, 0});
}

}  // namespace
