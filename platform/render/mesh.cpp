/*
 * Builds meshes from three sources: generated primitives, OBJ files and JSON files. Each source
 * fills vertices and indices, makes sure of normals, and calls finish() for the bounds and a
 * default submesh before the mesh is shared as const. Primitives are also passed through orient(),
 * so their generators need not care about winding. The loader registered at the end picks the
 * source from the asset's name. Blend shapes are applied to a copy of the vertices, leaving the
 * shared mesh unchanged.
 */
#include "platform/render/mesh.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/scene/assets.hpp"

namespace platform::render {

// Winding: a triangle faces the viewer when its corners run counter-clockwise on screen. In this
// left-handed world (+X right, +Y up, +Z forward) that is when cross(b - a, c - a) points away
// from the face's normal. Generated meshes are put in that order by orient().

void Bounds::include(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

Bounds Bounds::transformed(const Mat4& m) const {
    // Arvo's method: the new box from the rows of the matrix applied to the old extents.
    Vec3 c = Vec3(m * Vec4(center(), 1));
    Vec3 e = extents();
    Vec3 out{0};
    // glm matrices are indexed column first, so m[col][row] walks along a row. Absolute values
    // make every old axis add its farthest reach: a quarter turn about Y takes extents (1, 2, 3)
    // to (3, 2, 1).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += std::abs(m[col][row]) * e[col];
    return {c - out, c + out};
}

// Names must match exactly. The first of two equal names wins, and -1 means there is none.
int Mesh::blendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

// Must run after vertices, indices and blend shapes are filled in, since it derives its results
// from all three.
void Mesh::finish() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        // Starts from a real vertex rather than an empty box at the origin, which would stretch
        // the bounds of a mesh lying away from it.
        bounds = {vertices[0].position, vertices[0].position};
        for (const auto& v : vertices) bounds.include(v.position);
        // Blend shapes can grow the mesh; keep the box around their full extent.
        for (const auto& shape : blendShapes)
            for (size_t i = 0; i < shape.positionDeltas.size() && i < vertices.size(); ++i)
                bounds.include(vertices[i].position + shape.positionDeltas[i]);
    }
    // Guarantees at least one submesh: a mesh without groups gets one covering its whole index
    // list. Groups set by a loader are left alone.
    if (submeshes.empty()) submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
}

// Weights are percentages in the order of blendShapes: 50 adds half of each delta. Shapes without
// a weight stay at rest and surplus weights are ignored.
std::vector<Vertex> Mesh::deformed(const std::vector<float>& weights) const {
    std::vector<Vertex> out = vertices;
    for (size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
        float w = weights[s] / 100.0f;
        if (w == 0) continue;
        const auto& shape = blendShapes[s];
        for (size_t i = 0; i < out.size() && i < shape.positionDeltas.size(); ++i)
            out[i].position += shape.positionDeltas[i] * w;
        // A shape may have no normal deltas, as with those read by loadJson, and then the loop
        // does nothing.
        for (size_t i = 0; i < out.size() && i < shape.normalDeltas.size(); ++i)
            out[i].normal += shape.normalDeltas[i] * w;
    }
    // Summed deltas change a normal's length, so it is restored once, after all shapes have been
    // added.
    if (weights.size() && !blendShapes.empty())
        for (auto& v : out) v.normal = math::normalizedOrZero(v.normal);
    return out;
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Needs vertex normals, which decide the side each triangle should face. With corners (0,0,0),
// (1,0,0), (0,0,1) and normals up, the cross product is (0,-1,0), so the dot product is negative
// and the order stands; the reverse order gives a positive one and is swapped. Triangles without
// area give zero and are left as they are.
void orient(Mesh& m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// Vertices start with a white colour, which leaves a multiplied colour unchanged. The returned
// index is what callers use to build triangles.
std::uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv, Vec4(1)});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// The corners must follow the quad's outline, as it is split along the diagonal from a to c.
// Either direction round will do, because orient() runs later.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of (cols+1) x (rows+1) vertices from `origin` along `u` and `v`.
void addGrid(Mesh& m, Vec3 origin, Vec3 u, Vec3 v, Vec3 normal, int cols, int rows) {
    // Offsets the indices past vertices already present, so several grids can share one mesh, as
    // the cube's faces do.
    std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(cols);
            float t = static_cast<float>(j) / static_cast<float>(rows);
            addVertex(m, origin + u * s + v * t, normal, {s, t});
        }
    // Vertices lie row by row, cols + 1 to a row. With 10 columns, at(3, 2) is base + 2 * 11 + 3 =
    // base + 25.
    auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) addQuad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// hold only one normal and the edges would look rounded.
Mesh cube() {
    Mesh m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[a] * sign;
            // The two axes after the normal's span the face: for +Y they are Z and X, and the grid
            // starts at (-0.5, 0.5, -0.5). Opposite faces use the same pair, so one of them comes
            // out wound backwards until orient() turns it.
            Vec3 u = axes[(a + 1) % 3];
            Vec3 v = axes[(a + 2) % 3];
            addGrid(m, n * 0.5f - u * 0.5f - v * 0.5f, u, v, n, 1, 1);
        }
    return m;
}

// A surface of revolution around Y: rings of (radius, y, normal) profile points.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;  // (outward, up)
    // Texture coordinate along the profile; the profiles here run from 1 at the top to 0 at the
    // bottom.
    float v;
};

// Every ring repeats its first position at the end, giving 25 vertices for 24 segments. The two
// seam vertices coincide but need u = 0 and u = 1; sharing one would squeeze the whole texture
// backwards into the last segment.
void addRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (const auto& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float angle = u * 2 * kPi;
            Vec3 dir{std::cos(angle), 0, std::sin(angle)};
            addVertex(m, dir * p.radius + Vec3(0, p.y, 0),
                      math::normalizedOrZero(dir * p.normal.x + Vec3(0, p.normal.y, 0)), {u, p.v});
        }
    auto at = [&](size_t ring, int s) {
        return base + static_cast<std::uint32_t>(ring * static_cast<size_t>(segments + 1) + static_cast<size_t>(s));
    };
    // Joins each ring to the next. Where a ring shrinks to a pole, one triangle of each quad has
    // practically no area, which is harmless to the shape.
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) addQuad(m, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
}

// A fan around a centre vertex. `facing` is 1 or -1 and becomes the normal's Y. The rim has its
// own vertices because the wall beside it has sideways normals. The texture coordinates cut a disc
// out of the middle of the image.
void addCap(Mesh& m, float y, float radius, float facing, int segments) {
    std::uint32_t centre = addVertex(m, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float angle = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
        addVertex(m, {std::cos(angle) * radius, y, std::sin(angle) * radius}, {0, facing, 0},
                  {0.5f + std::cos(angle) * 0.5f, 0.5f + std::sin(angle) * 0.5f});
    }
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(),
                         {centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s + 1)});
}

// `up` is 1 for the upper half and -1 for the lower. Both run from top to bottom so that they can
// be joined: with radius 0.5, centreY -0.5 and up -1, the first point is the equator (radius 0.5,
// y -0.5) and the last the pole (radius 0, y -1).
std::vector<ProfilePoint> hemisphere(float radius, float centreY, float up, int rings, float v0, float v1) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= rings; ++i) {
        // from the pole (angle 0) to the equator (angle pi/2), or the reverse for the lower half
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float angle = (up > 0 ? t : 1 - t) * kPi / 2;
        float r = std::sin(angle) * radius;
        float y = std::cos(angle) * radius * up;
        out.push_back({r, centreY + y, {std::sin(angle), std::cos(angle) * up}, math::lerp(v0, v1, t)});
    }
    return out;
}

// One unit across. The 17 rings of 25 vertices make 425 in all, and the unscaled sine and cosine
// serve as the normal.
Mesh sphere() {
    Mesh m;
    std::vector<ProfilePoint> profile;
    const int rings = 16;
    for (int i = 0; i <= rings; ++i) {
        float angle = static_cast<float>(i) / rings * kPi;  // 0 at the top pole
        profile.push_back({std::sin(angle) * 0.5f,
                           std::cos(angle) * 0.5f,
                           {std::sin(angle), std::cos(angle)},
                           1 - static_cast<float>(i) / rings});
    }
    addRevolution(m, profile, 24);
    return m;
}

Mesh cylinder() {
    Mesh m;
    // Two rings with purely outward normals form the wall, two units high from y = 1 to -1. The
    // caps then close both ends.
    addRevolution(m, {{0.5f, 1, {1, 0}, 1}, {0.5f, -1, {1, 0}, 0}}, 24);
    addCap(m, 1, 0.5f, 1, 24);
    addCap(m, -1, 0.5f, -1, 24);
    return m;
}

Mesh capsule() {
    Mesh m;
    // The two equators sit at y = 0.5 and -0.5, so joining the profiles makes the straight wall
    // between them without extra points. The texture's v runs 1 to 0.75 over the top, 0.75 to 0.25
    // down the wall and 0.25 to 0 below.
    auto profile = hemisphere(0.5f, 0.5f, 1, 8, 1, 0.75f);
    auto lower = hemisphere(0.5f, -0.5f, -1, 8, 0.25f, 0);
    profile.insert(profile.end(), lower.begin(), lower.end());
    addRevolution(m, profile, 24);
    return m;
}

Mesh plane() {
    Mesh m;
    // Ten cells a side so that per-vertex fog and lighting look right on a floor.
    addGrid(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10, 10);
    return m;
}

Mesh quad() {
    Mesh m;
    // The normal is -Z, so the quad faces a viewer who looks along +Z.
    addGrid(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 1);
    return m;
}

// orient() relies on the normals set by the generators, and both it and finish() must run before
// the mesh becomes const.
std::shared_ptr<const Mesh> makePrimitive(Mesh m, std::string_view name) {
    m.name = std::string(name);
    orient(m);
    m.finish();
    return std::make_shared<const Mesh>(std::move(m));
}

// A line of 0 means the error belongs to the whole file, and the number is then left out of the
// message.
[[noreturn]] void bad(const std::filesystem::path& file, int line, const std::string& what) {
    throw std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
}

// OBJ files come from right-handed tools; mirroring X brings them into this world and, being a
// reflection, also turns their counter-clockwise winding into the one used here.
Vec3 fromRightHanded(Vec3 v) {
    return {-v.x, v.y, v.z};
}

// OBJ indices count from 1, and negative ones count back from the newest entry. With 8 entries,
// "1" gives 0 and "-1" gives 7, while "0" resolves to -1 and is rejected. `count` is what has been
// read so far, so a face can refer only to entries above it.
int objIndex(const std::string& token, size_t count, const std::filesystem::path& file, int line) {
    int i = 0;
    try {
        i = std::stoi(token);
    } catch (const std::exception&) {
        bad(file, line, "bad index '" + token + "'");
    }
    int resolved = i < 0 ? static_cast<int>(count) + i : i - 1;
    if (resolved < 0 || resolved >= static_cast<int>(count)) bad(file, line, "index " + token + " out of range");
    return resolved;
}

// Replaces all normals. The cross product's length grows with the triangle's area, so larger
// triangles weigh more at a shared vertex. The result is flat only where faces share no vertices,
// as in meshes from loadObj; shared ones come out smooth.
void computeFlatNormals(Mesh& m) {
    for (auto& v : m.vertices) v.normal = Vec3(0);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vertex& a = m.vertices[m.indices[t]];
        Vertex& b = m.vertices[m.indices[t + 1]];
        Vertex& c = m.vertices[m.indices[t + 2]];
        // Negated because, with the winding used here, the cross product points away from the side
        // that is seen.
        Vec3 n = -glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : m.vertices) v.normal = math::normalizedOrZero(v.normal);
}

}  // namespace

// Must list the same names as primitive(): the asset loader asks here first and returns whatever
// primitive() gives, null included.
bool Mesh::isPrimitiveName(std::string_view n) {
    return n == "Cube" || n == "Sphere" || n == "Capsule" || n == "Cylinder" || n == "Plane" || n == "Quad";
}

// Builds a new mesh on every call.
std::shared_ptr<const Mesh> Mesh::primitive(std::string_view n) {
    if (n == "Cube") return makePrimitive(cube(), n);
    if (n == "Sphere") return makePrimitive(sphere(), n);
    if (n == "Capsule") return makePrimitive(capsule(), n);
    if (n == "Cylinder") return makePrimitive(cylinder(), n);
    if (n == "Plane") return makePrimitive(plane(), n);
    if (n == "Quad") return makePrimitive(quad(), n);
    return nullptr;
}

std::shared_ptr<const Mesh> Mesh::loadObj(const std::filesystem::path& file, std::string meshName) {
    std::ifstream in(file);
    if (!in) bad(file, 0, "cannot read the file");
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    Mesh m;
    m.name = std::move(meshName);
    // Turns false once any corner lacks a normal, and then the normals of the whole mesh are
    // computed, replacing those the file did give.
    bool anyNormals = true;
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        ++line;
        std::istringstream ls(lineText);
        std::string kind;
        ls >> kind;
        if (kind == "v" || kind == "vn") {
            Vec3 v;
            if (!(ls >> v.x >> v.y >> v.z)) bad(file, line, "expected three numbers");
            (kind == "v" ? positions : normals).push_back(fromRightHanded(v));
        } else if (kind == "vt") {
            Vec2 t;
            if (!(ls >> t.x >> t.y)) bad(file, line, "expected two numbers");
            uvs.push_back(t);
        } else if (kind == "usemtl") {
            // Each material group becomes a submesh; faces before the first group form their own.
            auto count = static_cast<std::uint32_t>(m.indices.size());
            // The entry at index 0 collects faces that precede the first group. With 6 indices
            // before the first "usemtl" and 12 after it, the list ends as {0, 6} and {6, 12}. If
            // nothing precedes it, the entry stays empty and is removed after the loop.
            if (m.submeshes.empty()) m.submeshes.push_back({0, 0});
            m.submeshes.back().indexCount = count - m.submeshes.back().firstIndex;
            m.submeshes.push_back({count, 0});
        } else if (kind == "f") {
            std::vector<std::uint32_t> corners;
            std::string token;
            while (ls >> token) {
                // A corner is position/uv/normal with the last two optional: "7", "7/2", "7//5"
                // and "7/2/5" are all accepted. An omitted part stays an empty string.
                std::string parts[3];
                size_t p = 0;
                for (char ch : token) {
                    if (ch == '/') {
                        if (++p > 2) bad(file, line, "bad face corner '" + token + "'");
                    } else {
                        parts[p] += ch;
                    }
                }
                Vertex v;
                v.position = positions[static_cast<size_t>(objIndex(parts[0], positions.size(), file, line))];
                if (!parts[1].empty()) v.uv = uvs[static_cast<size_t>(objIndex(parts[1], uvs.size(), file, line))];
                if (!parts[2].empty())
                    v.normal = normals[static_cast<size_t>(objIndex(parts[2], normals.size(), file, line))];
                else
                    anyNormals = false;
                // Every corner becomes a new vertex, even when another face uses the same
                // position, so computed normals do not blend across faces.
                m.vertices.push_back(v);
                corners.push_back(static_cast<std::uint32_t>(m.vertices.size() - 1));
            }
            if (corners.size() < 3) bad(file, line, "a face needs three corners");
            // Splits a polygon into a fan around its first corner: four corners give 0 1 2 and 0 2
            // 3. This suits convex faces.
            for (size_t i = 1; i + 1 < corners.size(); ++i)
                m.indices.insert(m.indices.end(), {corners[0], corners[i], corners[i + 1]});
        }
    }
    if (m.indices.empty()) bad(file, 0, "no faces");
    if (!m.submeshes.empty()) {
        // No further "usemtl" follows to close the last group, so its count is set here.
        m.submeshes.back().indexCount = static_cast<std::uint32_t>(m.indices.size()) - m.submeshes.back().firstIndex;
        // Groups without faces disappear, so submesh numbers count only the groups that draw
        // something.
        std::erase_if(m.submeshes, [](const Submesh& s) { return s.indexCount == 0; });
    }
    if (!anyNormals) computeFlatNormals(m);
    m.finish();
    return std::make_shared<const Mesh>(std::move(m));
}

std::shared_ptr<const Mesh> Mesh::loadJson(const std::filesystem::path& file, std::string meshName) {
    std::ifstream in(file);
    if (!in) bad(file, 0, "cannot read the file");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        bad(file, 0, e.what());
    }
    // A missing key gives an empty list, which lets the caller treat optional data as merely
    // short.
    auto vec3s = [&](const char* key) {
        std::vector<Vec3> out;
        if (!j.contains(key)) return out;
        for (const auto& e : j[key]) {
            if (!e.is_array() || e.size() != 3) bad(file, 0, std::string("\"") + key + "\" holds [x, y, z] entries");
            out.push_back({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
        }
        return out;
    };
    Mesh m;
    m.name = std::move(meshName);
    try {
        auto positions = vec3s("vertices");
        auto normals = vec3s("normals");
        m.vertices.resize(positions.size());
        // Normals, uvs and colours are matched by position in their lists, and vertices past the
        // end of a list keep the defaults. Unlike OBJ data, positions are taken as they stand,
        // without mirroring.
        for (size_t i = 0; i < positions.size(); ++i) {
            m.vertices[i].position = positions[i];
            if (i < normals.size()) m.vertices[i].normal = normals[i];
            if (j.contains("uvs") && i < j["uvs"].size())
                m.vertices[i].uv = {j["uvs"][i][0].get<float>(), j["uvs"][i][1].get<float>()};
            if (j.contains("colors") && i < j["colors"].size()) {
                const auto& c = j["colors"][i];
                m.vertices[i].color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                                       c.size() > 3 ? c[3].get<float>() : 1.0f};
            }
        }
        for (const auto& i : j.at("triangles")) {
            auto index = i.get<std::uint32_t>();
            // Checked here because computeFlatNormals() uses the indices without looking. The
            // error is a std::runtime_error, so the JSON handler below does not catch it and add
            // the path twice.
            if (index >= m.vertices.size()) bad(file, 0, "triangle index " + std::to_string(index) + " out of range");
            m.indices.push_back(index);
        }
        if (m.indices.size() % 3 != 0) bad(file, 0, "\"triangles\" must hold a multiple of three indices");
        if (j.contains("submeshes"))
            for (const auto& s : j["submeshes"]) {
                Submesh sub{s.at(0).get<std::uint32_t>(), s.at(1).get<std::uint32_t>()};
                // Adding as size_t keeps the sum from wrapping where that type is 64 bits wide: as
                // 32-bit values, 4294967295 + 1 would become 0 and pass.
                if (static_cast<size_t>(sub.firstIndex) + sub.indexCount > m.indices.size())
                    bad(file, 0, "submesh out of range");
                m.submeshes.push_back(sub);
            }
        if (j.contains("blendShapes"))
            for (const auto& s : j["blendShapes"]) {
                BlendShape shape;
                shape.name = s.at("name").get<std::string>();
                for (const auto& d : s.at("deltas"))
                    shape.positionDeltas.push_back({d.at(0).get<float>(), d.at(1).get<float>(), d.at(2).get<float>()});
                // deformed() pairs deltas with vertices by index, so the two lists must match in
                // length.
                if (shape.positionDeltas.size() != m.vertices.size())
                    bad(file, 0, "blend shape '" + shape.name + "' needs one delta per vertex");
                m.blendShapes.push_back(std::move(shape));
            }
    } catch (const nlohmann::json::exception& e) {
        bad(file, 0, e.what());
    }
    // Depends on the key alone: a "normals" list shorter than the vertices is still used and
    // nothing is computed.
    if (!j.contains("normals")) computeFlatNormals(m);
    m.finish();
    return std::make_shared<const Mesh>(std::move(m));
}

namespace {
// Runs at program start to register the mesh loader.
const bool registered = [] {
    Assets::registerLoader<Mesh>([](Assets& assets, const std::string& name) -> std::shared_ptr<const Mesh> {
        // Primitive names come first, so a file called Cube.obj is not reached through this
        // loader. After that an .obj is preferred to a .mesh.json of the same name, and null means
        // neither exists.
        if (Mesh::isPrimitiveName(name)) return Mesh::primitive(name);
        if (auto obj = assets.fileFor("meshes", name, ".obj"); std::filesystem::exists(obj))
            return Mesh::loadObj(obj, name);
        if (auto js = assets.fileFor("meshes", name, ".mesh.json"); std::filesystem::exists(js))
            return Mesh::loadJson(js, name);
        return nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace platform::render
