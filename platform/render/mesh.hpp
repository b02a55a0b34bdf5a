#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::render {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    void include(const Vec3& p);
    // The box around this one after `m` (a transform's local-to-world matrix).
    Bounds transformed(const Mat4& m) const;
};

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec4 color{1};
};

// A named offset of every vertex; a weight of 100 applies it fully.
struct BlendShape {
    std::string name;
    std::vector<Vec3> positionDeltas;
    std::vector<Vec3> normalDeltas;  // empty: normals stay
};

// Index range drawn with one material (materials by index follow the submeshes).
struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles with normals, texture coordinates and vertex colours. Scene data names meshes: the
// primitives "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", or a file stem under
// assets/meshes/ (NAME.obj, or NAME.mesh.json when it needs blend shapes or vertex colours).
class Mesh {
public:
    static constexpr const char* kAssetKind = "mesh";

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;

    // -1 when the mesh has no shape of that name.
    int blendShapeIndex(std::string_view shapeName) const;
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Recomputes bounds and, when there are none, one submesh over every index.
    void finish();
    // The vertices with the given blend-shape weights (0..100 each) applied.
    std::vector<Vertex> deformed(const std::vector<float>& weights) const;

    // Primitives as a mainstream engine sizes them: a unit cube, a sphere of diameter 1, a
    // capsule and a cylinder 2 high and 1 across (along Y), a 10 x 10 plane facing +Y, a unit
    // quad in XY facing -Z (towards a camera looking down +Z).
    static std::shared_ptr<const Mesh> primitive(std::string_view primitiveName);
    static bool isPrimitiveName(std::string_view primitiveName);
    // Wavefront OBJ: v, vt, vn, f (polygons are fanned), usemtl starts a submesh.
    static std::shared_ptr<const Mesh> loadObj(const std::filesystem::path& file, std::string meshName);
    // {"vertices": [[x,y,z],...], "normals", "uvs", "colors", "triangles": [i,...],
    //  "submeshes": [[first, count],...], "blendShapes": [{"name", "deltas": [[x,y,z],...]}]}
    static std::shared_ptr<const Mesh> loadJson(const std::filesystem::path& file, std::string meshName);
};

}  // namespace platform::render
