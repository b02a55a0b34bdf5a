/*
 * Checks the triangle soup gathered from a world's colliders for navigation. The tests build a few
 * colliders, mark them navigationStatic, call gatherNavigationGeometry and examine the two arrays
 * it fills: vertex coordinates as consecutive x, y, z floats, and triangle indices in threes. They
 * cover world placement and winding, which colliders are left out, and the shapes made from
 * capsules, spheres and meshes.
 */
#include "platform/physics/navigation_geometry.hpp"

#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;
using platform::Vec3;

// The index counts vertices, not floats: vertex 2 occupies elements 6, 7 and 8.
Vec3 vertex(const std::vector<float>& v, int i) {
    return {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
}

class NavigationGeometry : public PhysicsTest {};

TEST_F(NavigationGeometry, box_gives_twelve_outward_triangles_in_world_space) {
    // Centred at y 1 and 2 high, so the top face is at y 2. The unequal footprint, 4 by 6, makes a
    // lost rotation visible in the extents.
    GameObject& o = box("floor", Vec3(10, 1, 0), Vec3(4, 2, 6), Vec3(0, 90, 0));
    o.getComponent<physics::BoxCollider>()->navigationStatic = true;
    std::vector<float> v;
    std::vector<int> t;
    physics::gatherNavigationGeometry(world, v, t);
    // Six faces of two triangles, three indices each: 6 * 2 * 3 = 36.
    ASSERT_EQ(t.size(), 36u);
    const Vec3 center(10, 1, 0);
    int up = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        Vec3 a = vertex(v, t[i]), b = vertex(v, t[i + 1]), c = vertex(v, t[i + 2]);
        Vec3 n = glm::cross(b - a, c - a);
        // For a convex shape a normal points outward when it agrees with the direction from the
        // shape's centre to the triangle's centroid. The cross product takes its sign from the
        // vertex order, so this checks the winding.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - center), 0) << "triangle " << i / 3 << " faces inward";
        if (glm::normalize(n).y > 0.99f) {
            ++up;
            EXPECT_NEAR(a.y, 2, 1e-5);
        }
    }
    EXPECT_EQ(up, 2);  // the top face
    // Rotated a quarter turn about Y: the 4 x 6 footprint lies 6 along X and 4 along Z.
    float minX = 1e9, maxX = -1e9;
    for (size_t i = 0; i < v.size(); i += 3) minX = std::min(minX, v[i]), maxX = std::max(maxX, v[i]);
    EXPECT_NEAR(maxX - minX, 6, 1e-4);
}

// Each rejected object fails for one reason only: no mark, a trigger, a disabled collider or an
// inactive object. The last three are marked as well, so the mark alone cannot explain their
// absence.
TEST_F(NavigationGeometry, only_enabled_solid_marked_colliders_on_active_objects_count) {
    auto mark = [](GameObject& o) { o.getComponent<physics::Collider>()->navigationStatic = true; };
    mark(box("kept", Vec3(0), Vec3(1)));
    box("unmarked", Vec3(3, 0, 0), Vec3(1));
    GameObject& volume = trigger("volume", Vec3(6, 0, 0), Vec3(1));
    mark(volume);
    GameObject& off = box("off", Vec3(9, 0, 0), Vec3(1));
    mark(off);
    off.getComponent<physics::Collider>()->setEnabled(false);
    GameObject& hidden = box("hidden", Vec3(12, 0, 0), Vec3(1));
    mark(hidden);
    hidden.setActive(false);
    // Left at the origin like "kept", so that everything accepted lies close to x = 0 and the
    // rejected boxes, from x = 3 onward, stand apart.
    GameObject& ball = world.createObject("ball");
    ball.addComponent<physics::SphereCollider>().navigationStatic = true;

    std::vector<float> v;
    std::vector<int> t;
    physics::gatherNavigationGeometry(world, v, t);
    ASSERT_GT(t.size(), 36u);  // the box and the sphere's hull
    // The nearest rejected box spans x from 2.5 to 3.5, so one stray vertex of it would already
    // exceed the bound.
    for (size_t i = 0; i < v.size(); i += 3) EXPECT_LT(std::abs(v[i]), 1.01f) << "a vertex of a skipped collider";
    // With two colliders in one vertex array, the second one's indices have to be offset by the
    // vertices before it; this checks that the results stay inside the array.
    for (int index : t) EXPECT_LT(index, static_cast<int>(v.size() / 3));
}

TEST_F(NavigationGeometry, capsule_and_mesh_hulls_enclose_their_shapes) {
    GameObject& o = world.createObject("pillar");
    auto& capsule = o.addComponent<physics::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.navigationStatic = true;
    GameObject& m = world.createObject("ramp");
    m.transform().setPosition(Vec3(5, 0, 0));
    auto& mesh = m.addComponent<physics::MeshCollider>();
    mesh.vertices = {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0)};
    mesh.triangles = {0, 1, 2, 0, 1, 7};  // the second triangle names a missing vertex
    mesh.navigationStatic = true;
    std::vector<float> v;
    std::vector<int> t;
    physics::gatherNavigationGeometry(world, v, t);
    float top = -1e9, bottom = 1e9;
    // Separates the two shapes by x: the capsule reaches only 0.5 from the origin, while the ramp
    // starts at 5.
    for (size_t i = 0; i < v.size(); i += 3)
        if (v[i] < 2) top = std::max(top, v[i + 1]), bottom = std::min(bottom, v[i + 1]);
    // The capsule's height includes its caps, so a height of 3 centred on the origin runs from
    // -1.5 to 1.5.
    EXPECT_NEAR(top, 1.5f, 1e-4);
    EXPECT_NEAR(bottom, -1.5f, 1e-4);
    // The last triangle belongs to the ramp, which was created second. Its invalid triangle has to
    // be dropped for these three indices to be 0, 1, 2 of the mesh, moved to x = 5.
    Vec3 a = vertex(v, t[t.size() - 3]), b = vertex(v, t[t.size() - 2]), c = vertex(v, t[t.size() - 1]);
    EXPECT_EQ(a, Vec3(5, 0, 0));
    // The edges are (0, 0, 1) and (1, 0, 0), whose cross product is (0, 1, 0). Swapping two
    // indices would turn it downward.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);  // the mesh's own winding: up
}

}  // namespace
