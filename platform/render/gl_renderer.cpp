/*
 * Draws a render world with OpenGL ES 3, then debug lines, screen rectangles and text over it.
 * Meshes and textures are uploaded on first use and cached in Impl, together with three shader
 * programs: one for instanced surfaces, one for loose coloured triangles and one for a sky
 * panorama. drawScene goes camera by camera from solid to see-through, because the later steps
 * test against the depth the earlier ones wrote. drawText turns its letters into rectangles and
 * hands them to drawQuads. The draw methods share scratch vectors and GL state, so each sets the
 * state it depends on and empties a vector before filling it.
 */
#include "platform/render/gl_renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "platform/render/camera.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/renderer.hpp"

namespace platform::render {

namespace {

// What both stages of the surface shader share: the view's lights and their fall-off.
const char* kLightFalloff = R"(
uniform vec4 uLightPosition[MAX_LIGHTS];   // w = 0: a direction the light shines along
uniform vec4 uLightColor[MAX_LIGHTS];      // rgb premultiplied by intensity, a = range
uniform vec4 uLightSpot[MAX_LIGHTS];       // direction, cosine of the half angle (-2: no cone)
// How much of light i reaches `world`, and the direction toward it: all of a directional light;
// a point or spot light bright near the lamp, falling off quickly, and nothing at its range.
float lightReach(int i, vec3 world, out vec3 toLight) {
    if (uLightPosition[i].w == 0.0) {
        toLight = -uLightPosition[i].xyz;
        return 1.0;
    }
    vec3 d = uLightPosition[i].xyz - world;
    float range = uLightColor[i].a;
    toLight = vec3(0.0, 1.0, 0.0);
    if (dot(d, d) >= range * range) return 0.0;
    float dist = length(d);
    toLight = d / max(dist, 1e-4);
    float k = dist / range;
    float edge = clamp(1.0 - k * k * k * k, 0.0, 1.0);
    float attenuation = edge / (1.0 + 25.0 * k * k);
    if (uLightSpot[i].w > -1.5) {
        float c = dot(-toLight, uLightSpot[i].xyz);
        attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), c);
    }
    return attenuation;
}
)";

// After "#version 300 es", the MAX_LIGHTS definition and kLightFalloff.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 iSurface;
layout(location = 11) in uvec4 iLightsA;
layout(location = 12) in uvec4 iLightsB;
uniform mat4 uViewProjection;
uniform bool uVertexColor;
uniform float uExtrude;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vSurface;
flat out uvec4 vPixelLights;
out vec3 vVertexLight;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(model) * aNormal);
    world.xyz += vNormal * uExtrude;
    vWorld = world.xyz;
    vUv = aUv * iUv.zw + iUv.xy;
    if (iSurface.z > 0.0) {
        // World-space tiling: project on the plane the surface faces most, so walls and floors
        // of any size show the texture at one scale.
        vec3 a = abs(vNormal);
        vec2 planar = a.y >= a.x && a.y >= a.z ? world.xz : (a.x >= a.z ? world.zy : world.xy);
        vUv = planar * iSurface.z * iUv.zw + iUv.xy;
    }
    vColor = uVertexColor ? iColor * aColor : iColor;
    vSurface = iSurface.xyz;
    vPixelLights = iLightsA;
    // The weaker lights of the surface, diffuse only, once per vertex.
    vVertexLight = vec3(0.0);
    for (int slot = 0; slot < 4; ++slot) {
        uint place = iLightsB[slot];
        if (place == 255u) break;
        int i = int(place);
        vec3 l;
        float attenuation = lightReach(i, world.xyz, l);
        vVertexLight += uLightColor[i].rgb * max(dot(vNormal, l), 0.0) * attenuation;
    }
    gl_Position = uViewProjection * world;
}
)";

// After "#version 300 es", the precision, the MAX_LIGHTS definition and kLightFalloff.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vSurface;
flat in uvec4 vPixelLights;  // the strongest lights on this surface, as places in the arrays (255 ends)
in vec3 vVertexLight;        // the weaker ones, lit per vertex
uniform sampler2D uTexture;
uniform bool uLit;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uFlat;
uniform vec4 uFlatColor;
out vec4 fragColor;
void main() {
    if (uFlat) { fragColor = uFlatColor; return; }
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 color = base.rgb;
    if (uLit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 toEye = normalize(uEye - vWorld);
        float shininess = mix(8.0, 128.0, vSurface.y);
        float specularStrength = (0.02 + 0.35 * vSurface.y * vSurface.y) * mix(1.0, 0.6, vSurface.x);
        vec3 light = uAmbient + vVertexLight;
        vec3 specular = vec3(0.0);
        for (int slot = 0; slot < 4; ++slot) {
            uint place = vPixelLights[slot];
            if (place == 255u) break;
            int i = int(place);
            vec3 l;
            float attenuation = lightReach(i, vWorld, l);
            if (attenuation <= 0.0) continue;
            float diffuse = max(dot(n, l), 0.0);
            light += uLightColor[i].rgb * diffuse * attenuation;
            if (diffuse > 0.0) {
                vec3 h = normalize(l + toEye);
                specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * specularStrength * attenuation;
            }
        }
        color = color * light + specular;
    }
    if (uFog) {
        float dist = length(uEye - vWorld);
        float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Screen-space and billboard geometry: positions already in the space of uViewProjection.
const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uRound set, alpha falls from full at the middle of the quad to nothing at the inscribed
// circle: uv (0.5, 0.5) keeps all of it, (0.75, 0.5) half, (1, 0.5) none. The clamp keeps the
// corners, which lie farther out, from going negative.
const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uRound;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uRound) c.a *= clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    fragColor = c;
}
)";

// One oversized triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole screen. The
// corners come from gl_VertexID, so no vertex buffer is read.
const char* kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Finds the world direction through each pixel by unprojecting a point on the far plane, then
// reads the texture as a longitude and latitude map. Looking along +z gives u = 0.5 and along +x
// gives u = 0.75; the horizon is at v = 0.5 and straight up at v = 1.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float u = atan(dir.x, dir.z) / 6.2831853 + 0.5;
    float v = asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    // The top mip level only: u jumps from 1 to 0 behind the camera, which would pick a tiny mip
    // along that seam and draw a line down the sky.
    fragColor = textureLod(uTexture, vec2(u, v), 0.0) * uTint;
}
)";

// Throws with the driver's message when the source is rejected; a message longer than the buffer
// is cut off.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

GLuint link(const char* vertex, const char* fragment) {
    GLuint p = glCreateProgram();
    GLuint v = compile(GL_VERTEX_SHADER, vertex);
    GLuint f = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader marked for deletion lives on while it is attached, so the program keeps working and
    // the shaders go away with it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
    return p;
}

// The layout the sprite program reads: the members feed attribute locations 0, 1 and 2 of
// kSpriteVertex. A change here needs the matching attribute set-up in Impl's constructor and in
// the shader.
struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

Vec4 toVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Owns the GL objects and the buffers reused between frames. Its constructor and destructor both
// make GL calls, so the context has to be current at both times.
struct GlRenderer::Impl {
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    // A renderer's own copy of a mesh, since blend shapes give each renderer different vertices.
    // The weak owner tells a living renderer from a new one that happens to sit at the same
    // address.
    struct Deformed {
        std::weak_ptr<Life> owner;
        const Mesh* mesh = nullptr;
        // Stands for "no deformed vertices uploaded yet", so that a fresh copy is filled on first
        // use.
        unsigned version = ~0u;
        GpuMesh gpu;
    };

    GLuint surface = 0, sprite = 0, sky = 0;
    GLuint instanceBuffer = 0, spriteVao = 0, spriteBuffer = 0, emptyVao = 0;
    GLuint whiteTexture = 0;
    // The caches go by address. Entries in meshes and textures stay until Impl is destroyed, while
    // deformed copies are dropped once their renderer is gone.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GLuint> textures;
    std::unordered_map<const Renderer*, Deformed> deformed;
    // Held for as long as the cache, so that the address serving as its key in textures is not
    // taken by another texture.
    std::shared_ptr<const Texture> ownedWhite;
    std::unique_ptr<FontAtlas> fontAtlas;
    // Shared by drawScene, drawDebugLines and drawQuads. Each of them clears it first and draws
    // what it collected before returning.
    std::vector<SpriteVertex> spriteScratch;
    std::vector<Vec3> linePoints;
    // Text laid out for drawing, kept between frames.
    std::vector<float> lineWidths;
    std::vector<FontAtlas::Glyph> glyphs;
    std::vector<ScreenQuad> textQuads;
    DrawList list;                   // rebuilt for each camera, its storage kept
    std::vector<Instance> outlined;  // one copy per outlined renderer
    std::vector<const Renderer*> outlineParts;
    std::vector<Vec4> lightUniforms;  // positions, colours, cones of the view's lights

    // GL answers -1 for a name the linked program does not use, and the glUniform calls ignore -1,
    // so a uniform dropped by the shader compiler needs no special case.
    GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

    Impl() {
        // The array size is written into the shader from the C++ constant so that the two cannot
        // drift apart. A light's place travels as one byte and 255 ends a list, so the constant
        // must not exceed 255.
        const std::string lights = "#define MAX_LIGHTS " + std::to_string(kMaxLightsInView) + "\n" + kLightFalloff;
        // The #version directive has to come first in the source, which is why the shared light
        // code is joined on after it.
        const std::string vertex = "#version 300 es\n" + lights + kSurfaceVertex;
        const std::string fragment = "#version 300 es\nprecision highp float;\n" + lights + kSurfaceFragment;
        surface = link(vertex.c_str(), fragment.c_str());
        sprite = link(kSpriteVertex, kSpriteFragment);
        sky = link(kSkyVertex, kSkyFragment);
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteBuffer);
        // The vertex array remembers which buffer was bound at each glVertexAttribPointer call.
        // Later draws therefore only refill spriteBuffer and bind this array.
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
        glBindVertexArray(0);
        ownedWhite = Texture::solid({1, 1, 1, 1}, "white");
        // Has to run before the first lookup with a null texture, which returns this name. White
        // leaves colours unchanged when multiplied, so untextured surfaces need no shader of their
        // own.
        whiteTexture = texture(ownedWhite.get());
    }

    ~Impl() {
        for (auto& [m, g] : meshes) release(g);
        for (auto& [r, d] : deformed) release(d.gpu);
        // whiteTexture and the font's texture were uploaded through the same cache, so this loop
        // frees them too.
        for (auto& [t, id] : textures) glDeleteTextures(1, &id);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &spriteBuffer);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteProgram(surface);
        glDeleteProgram(sprite);
        glDeleteProgram(sky);
    }

    // The names inside `g` keep their old values, so the caller must overwrite or discard the
    // struct afterwards. Names that are zero are ignored by GL.
    static void release(GpuMesh& g) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }

    // Returns the GL name for a texture, uploading it the first time its address is seen; the
    // pixels are not read again after that. An upload leaves the new texture bound, so callers
    // bind the one they want after this call, not before.
    GLuint texture(const Texture* t) {
        if (!t) return whiteTexture;
        if (auto it = textures.find(t); it != textures.end()) return it->second;
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // GL's first row is the bottom one, where texture coordinate v = 0 sits.
        std::vector<std::uint8_t> flipped(t->rgba.size());
        // Bytes in one row. In a texture four rows high, target row 0 is taken from source row 3
        // and target row 3 from source row 0.
        size_t row = static_cast<size_t>(t->width) * 4;
        for (int y = 0; y < t->height; ++y)
            std::copy_n(&t->rgba[static_cast<size_t>(t->height - 1 - y) * row], row,
                        &flipped[static_cast<size_t>(y) * row]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Blending between mip levels needs the whole chain generated just above; without it the
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating matters for surfaces tiled in world space, whose texture coordinates run far
        // outside 0 to 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        textures[t] = id;
        return id;
    }

    // Adds the per-instance inputs to whichever vertex array is bound, so upload calls it while
    // the mesh's array is current. All meshes point at the one instanceBuffer. Each batch replaces
    // that buffer's contents but not its name, so these pointers stay good.
    void bindInstanceAttributes() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // A mat4 does not fit one attribute, so its four columns take locations 4 to 7, each one
        // Vec4 further into the model matrix.
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(4 + i));
            glVertexAttribPointer(
                static_cast<GLuint>(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(Vec4) * static_cast<size_t>(i)));
            // A divisor of 1 moves the attribute on once per instance rather than once per vertex.
            glVertexAttribDivisor(static_cast<GLuint>(4 + i), 1);
        }
        const std::pair<GLuint, size_t> rest[] = {{8, offsetof(Instance, color)}, {9, offsetof(Instance, uvTransform)}};
        for (auto [loc, off] : rest) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(off));
            glVertexAttribDivisor(loc, 1);
        }
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, surface)));
        glVertexAttribDivisor(10, 1);
        for (GLuint half = 0; half < 2; ++half) {
            glEnableVertexAttribArray(11 + half);
            glVertexAttribIPointer(11 + half, 4, GL_UNSIGNED_BYTE, sizeof(Instance),
                                   reinterpret_cast<void*>(offsetof(Instance, lights) + 4 * half));
            glVertexAttribDivisor(11 + half, 1);
        }
    }

    // Creates a vertex array holding the mesh's own attributes, its index buffer and the instance
    // attributes, so that a draw needs just one bind. `usage` applies to the vertices; the indices
    // are static because deforming moves vertices and leaves the triangles as they are.
    GpuMesh upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, GLenum usage) {
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     usage);
        const struct {
            GLuint loc;
            GLint size;
            size_t offset;
        } attrs[] = {{0, 3, offsetof(Vertex, position)},
                     {1, 3, offsetof(Vertex, normal)},
                     {2, 2, offsetof(Vertex, uv)},
                     {3, 4, offsetof(Vertex, color)}};
        for (const auto& a : attrs) {
            glEnableVertexAttribArray(a.loc);
            glVertexAttribPointer(a.loc, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(a.offset));
        }
        // This binding is recorded in the vertex array itself, so it must be made while g.vao is
        // bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        bindInstanceAttributes();
        // Unbound so that a later index buffer binding cannot change this mesh's array.
        glBindVertexArray(0);
        return g;
    }

    // Reads the mesh once, on first use. The returned reference survives later insertions, because
    // an unordered_map does not move its elements when it grows.
    const GpuMesh& gpuMesh(const Mesh* m) {
        if (auto it = meshes.find(m); it != meshes.end()) return it->second;
        return meshes[m] = upload(m->vertices, m->indices, GL_STATIC_DRAW);
    }

    // Keeps one vertex buffer per renderer and rewrites it only when the deformation version has
    // moved on, so a face holding still costs no upload. The cast is unchecked: `r` must really be
    // a SkinnedMeshRenderer.
    const GpuMesh& gpuDeformed(const Renderer* r) {
        auto* skin = static_cast<const SkinnedMeshRenderer*>(r);
        Deformed& d = deformed[r];
        // A new map entry has an empty weak pointer, which counts as expired. First use, a new
        // renderer at an old address and a swapped mesh thus all take this one path.
        if (d.owner.expired() || d.mesh != skin->mesh()) {
            if (d.gpu.vao) release(d.gpu);
            d = Deformed{r->life(), skin->mesh(), ~0u,
                         upload(skin->mesh()->vertices, skin->mesh()->indices, GL_DYNAMIC_DRAW)};
        }
        if (d.version != skin->deformationVersion()) {
            // glBufferSubData writes into the storage upload made and cannot enlarge it, so there
            // must be no more deformed vertices than the mesh has.
            auto vertices = skin->mesh()->deformed(skin->blendShapeWeights);
            glBindBuffer(GL_ARRAY_BUFFER, d.gpu.vbo);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                            vertices.data());
            d.version = skin->deformationVersion();
        }
        return d.gpu;
    }

    // Forgets deformed copies whose renderers are gone.
    void pruneDeformed() {
        for (auto it = deformed.begin(); it != deformed.end();) {
            if (it->second.owner.expired()) {
                release(it->second.gpu);
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns.
                it = deformed.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// Compiles the shaders straight away, so a GL context must be current and a shader error surfaces
// here as an exception.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header does
// not have.
GlRenderer::~GlRenderer() = default;

// The font is baked on the first request, so a program that draws no text never needs the font
// file. If baking throws, nothing is stored and the next call tries again.
FontAtlas& GlRenderer::font() {
    if (!impl_->fontAtlas) impl_->fontAtlas = std::make_unique<FontAtlas>(FontAtlas::defaultFont());
    return *impl_->fontAtlas;
}

void GlRenderer::clearScreen(int width, int height, const Color& color) {
    // Counting starts afresh here. drawScene, drawDebugLines and drawQuads add to the same numbers
    // until the next clear.
    stats_ = {};
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writing switched off the old depth would remain.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {
// What a sky camera clears to: an untextured sky material is that colour, fog or not; otherwise
// the fog colour under fog (a panorama is drawn only without fog), else the scene's sky colour.
Color skyClearColor(const Environment& env) {
    if (env.skybox && !env.skybox->mainTexture) return env.skybox->color();
    return env.fog ? env.fogColor : env.skyColor;
}
}  // namespace

// Each camera goes through the same order: clear, sky, opaque surfaces, outlines, blended
// surfaces, then particles and lines. Opaque surfaces fill the depth buffer; blended ones and
// sprites test against it without writing. Moving a see-through step earlier would let solid
// things drawn later paint over it.
void GlRenderer::drawScene(RenderWorld& world, int width, int height) {
    Impl& g = *impl_;
    clearScreen(width, height);
    g.pruneDeformed();
    // The lower bound of 1 avoids dividing by zero when the window has no height.
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Environment& env = world.environment();

    for (Camera* camera : world.camerasSeen()) {
        Mat4 view = camera->viewMatrix();
        Mat4 viewProjection = camera->projectionMatrix(aspect) * view;
        Vec3 eye = camera->transform().position();

        // Clearing
        glDepthMask(GL_TRUE);
        // SolidColor and Skybox start from a fresh picture. Depth keeps the colours of earlier
        // cameras and draws over them, as a camera for something held close to the eye would want.
        if (camera->clearFlags == ClearFlags::SolidColor || camera->clearFlags == ClearFlags::Skybox) {
            Color c = camera->clearFlags == ClearFlags::SolidColor ? camera->backgroundColor : skyClearColor(env);
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera->clearFlags == ClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // The background was cleared just above, so the panorama only replaces its colour. With
        // the depth test disabled GL writes no depth either, and whatever comes next draws over
        // the sky.
        if (camera->clearFlags == ClearFlags::Skybox && env.skybox && env.skybox->mainTexture && !env.fog) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(g.sky);
            Mat4 inverse = glm::inverse(viewProjection);
            glUniformMatrix4fv(g.uniform(g.sky, "uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
            glUniform3fv(g.uniform(g.sky, "uEye"), 1, &eye.x);
            Vec4 tint = toVec4(env.skybox->color());
            glUniform4fv(g.uniform(g.sky, "uTint"), 1, &tint.x);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.texture(env.skybox->mainTexture.get()));
            glBindVertexArray(g.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }

        DrawList& list = g.list;
        // The list is built for this camera alone. The counts are added up over cameras, so a
        // renderer seen by two of them counts twice.
        list.rebuild(world, *camera, aspect);
        stats_.visibleRenderers += list.visibleRenderers;
        stats_.culledRenderers += list.culledRenderers;

        // Set again for each camera, because the sky pass switches the depth test off and the
        // sprite pass of the camera before switches culling off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glUseProgram(g.surface);
        GLuint p = g.surface;
        glUniformMatrix4fv(g.uniform(p, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(g.uniform(p, "uEye"), 1, &eye.x);
        Vec3 ambient{env.ambientLight.r, env.ambientLight.g, env.ambientLight.b};
        glUniform3fv(g.uniform(p, "uAmbient"), 1, &ambient.x);
        // With no lights the vector may have no first element to point at, so the upload is
        // skipped.
        if (!list.lights.empty()) {
            auto& u = g.lightUniforms;
            // Three arrays lie end to end in one vector. With 3 lights, positions take places 0 to
            // 2, colours 3 to 5 and cones 6 to 8, and each uniform array is sent from its own
            // start.
            u.resize(list.lights.size() * 3);
            const size_t n = list.lights.size();
            for (size_t i = 0; i < n; ++i) {
                u[i] = list.lights[i].position;
                u[n + i] = list.lights[i].color;
                u[2 * n + i] = list.lights[i].spot;
            }
            const auto count = static_cast<GLsizei>(n);
            glUniform4fv(g.uniform(p, "uLightPosition"), count, &u[0].x);
            glUniform4fv(g.uniform(p, "uLightColor"), count, &u[n].x);
            glUniform4fv(g.uniform(p, "uLightSpot"), count, &u[2 * n].x);
        }
        glUniform1i(g.uniform(p, "uFog"), env.fog ? 1 : 0);
        Vec3 fogColor{env.fogColor.r, env.fogColor.g, env.fogColor.b};
        glUniform3fv(g.uniform(p, "uFogColor"), 1, &fogColor.x);
        // The shader fades linearly between the two distances. With start 0 and end 300, a surface
        // 75 away keeps (300 - 75) / 300 = 0.75 of its own colour and takes the rest from the fog.
        glUniform2f(g.uniform(p, "uFogRange"), env.fogStartDistance, env.fogEndDistance);
        glUniform1f(g.uniform(p, "uExtrude"), 0);
        glUniform1i(g.uniform(p, "uFlat"), 0);
        glUniform1i(g.uniform(p, "uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        // Looked up once here because both are set again for each batch.
        GLint litLoc = g.uniform(p, "uLit"), vertexColorLoc = g.uniform(p, "uVertexColor");

        // Draws one part of a mesh for all of a batch's instances in a single call. It relies on
        // the surface program being in use with its per-camera uniforms set, and leaves culling,
        // blending and depth writing to the caller.
        auto drawBatch = [&](const Batch& b) {
            // Fetched before anything is bound, since a first upload changes the vertex array and
            // buffer bindings.
            const Impl::GpuMesh& mesh = b.deformed ? g.gpuDeformed(b.deformed) : g.gpuMesh(b.mesh);
            glUniform1i(litLoc, b.shader->lit ? 1 : 0);
            glUniform1i(vertexColorLoc, b.shader->vertexColor ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, g.texture(b.texture));
            glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
            // Giving the buffer new storage each time lets the driver keep the old contents for
            // draws still under way, instead of waiting for them.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(Instance)),
                         b.instances.data(), GL_STREAM_DRAW);
            glBindVertexArray(mesh.vao);
            // The offset into the index buffer is in bytes: firstIndex 36 becomes 144 with
            // four-byte indices.
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(b.range.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<size_t>(b.range.firstIndex) * sizeof(std::uint32_t)),
                static_cast<GLsizei>(b.instances.size()));
            ++stats_.drawCalls;
            // 36 indices drawn for 10 instances count as 12 * 10 = 120 triangles.
            stats_.triangles += b.range.indexCount / 3 * b.instances.size();
        };

        glDisable(GL_BLEND);
        for (const Batch& b : list.opaque) drawBatch(b);

        // Outlines: the meshes again, pushed out along their normals, back faces only, flat.
        if (!world.outlines().empty()) {
            // Only faces turned away from the camera are drawn. The body in front has already
            // written nearer depth, so what remains visible of the swollen shape is the rim around
            // it.
            glCullFace(GL_FRONT);
            glUniform1i(g.uniform(p, "uFlat"), 1);
            for (const Outline* o : world.outlines()) {
                Vec4 c = toVec4(o->outlineColor);
                glUniform4fv(g.uniform(p, "uFlatColor"), 1, &c.x);
                glUniform1f(g.uniform(p, "uExtrude"), o->outlineWidth);
                auto& parts = g.outlineParts;
                parts.clear();
                // Gathers the renderers of the object and its descendants. An inactive object ends
                // the walk for its whole branch, and a renderer without a mesh is left out because
                // its index count is read below. The lambda takes itself as `self` since it cannot
                // call itself by name.
                auto collect = [&](auto&& self, const GameObject& obj) -> void {
                    if (!obj.activeInHierarchy()) return;
                    for (const auto& component : obj.components())
                        if (const auto* r = dynamic_cast<const Renderer*>(component.get());
                            r && r->alive() && r->isActiveAndEnabled() && r->mesh())
                            parts.push_back(r);
                    for (const Transform* child : obj.transform().children()) self(self, child->gameObject());
                };
                collect(collect, o->gameObject());
                g.outlined.resize(parts.size());
                for (size_t i = 0; i < parts.size(); ++i) {
                    const Renderer* r = parts[i];
                    g.outlined[i] = Instance{r->transform().localToWorld(), Vec4(1), {0, 0, 1, 1}, {0, 0, 0, 0}};
                    drawBatch({r->mesh(),
                               {0, static_cast<std::uint32_t>(r->mesh()->indices.size())},
                               nullptr,
                               Shader::standard().get(),
                               nullptr,
                               {&g.outlined[i], 1}});
                }
            }
            // The blended batches go through the same program, so the outline settings have to be
            // undone first.
            glUniform1i(g.uniform(p, "uFlat"), 0);
            glUniform1f(g.uniform(p, "uExtrude"), 0);
            glCullFace(GL_BACK);
        }

        // Blended surfaces from far to near, both faces (fading bodies are seen from inside too).
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by solid ones in front, but do not write depth, so
        // they cannot cut holes in one another.
        glDepthMask(GL_FALSE);
        for (const BlendedItem& item : list.blended) drawBatch(item.batch);

        // Particles and lines as camera-facing quads.
        Vec3 right = Vec3(view[0][0], view[1][0], view[2][0]);
        // The view matrix's rotation rows are the camera's axes in world space. glm indexes by
        // column first, so the second row is read as [0][1], [1][1], [2][1].
        Vec3 up = Vec3(view[0][1], view[1][1], view[2][1]);
        auto& verts = g.spriteScratch;
        verts.clear();
        // Adds the corners a, b, c, d as triangles abc and acd. The first colour belongs to the
        // a-b edge and the second to the c-d edge, which lets a line change colour along its
        // length.
        auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 ca, Vec4 cb) {
            verts.insert(
                verts.end(),
                {{a, {0, 0}, ca}, {b, {1, 0}, ca}, {c, {1, 1}, cb}, {a, {0, 0}, ca}, {c, {1, 1}, cb}, {d, {0, 1}, cb}});
        };
        // The winding of a line's quad depends on which way it runs across the view, so culling
        // would drop some of them.
        glDisable(GL_CULL_FACE);
        glUseProgram(g.sprite);
        glUniformMatrix4fv(g.uniform(g.sprite, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(g.uniform(g.sprite, "uTexture"), 0);
        glBindVertexArray(g.spriteVao);
        // Draws what has been collected with one texture and empties the vector, so the next
        // texture starts clean. Nothing collected means no draw call.
        auto flush = [&](GLuint tex, bool round) {
            if (verts.empty()) return;
            glUniform1i(g.uniform(g.sprite, "uRound"), round ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, tex);
            glBindBuffer(GL_ARRAY_BUFFER, g.spriteBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
            ++stats_.drawCalls;
            verts.clear();
        };
        for (const ParticleSystem* ps : world.particleSystems()) {
            for (const auto& part : ps->particles()) {
                // Half the size each way from the centre: a particle of size 0.2 reaches 0.1 to
                // either side.
                Vec3 r = right * part.size * 0.5f, u = up * part.size * 0.5f;
                Vec4 c = toVec4(ps->colorOf(part));
                quad(part.position - r - u, part.position + r - u, part.position + r + u, part.position - r + u, c, c);
            }
            // Flushed once per system, as each may have its own texture. One without a texture
            // uses white and the round fade, giving soft dots in place of squares.
            flush(g.texture(ps->texture.get()), !ps->texture);
        }
        for (const LineRenderer* line : world.lineRenderers()) {
            auto& points = g.linePoints;
            line->worldPositions(points);
            // Fewer than two points give no segment, which also keeps the divisor below from being
            // zero. With five points, the segment at i = 1 runs from t = 0.25 to t = 0.5.
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                float t0 = static_cast<float>(i) / static_cast<float>(points.size() - 1);
                float t1 = static_cast<float>(i + 1) / static_cast<float>(points.size() - 1);
                Vec3 along = points[i + 1] - points[i];
                // Perpendicular to both the line and the ray from the eye, so the strip turns its
                // flat side to the camera. The product vanishes where the line runs straight along
                // that ray, and a plain normalise would divide by zero there.
                Vec3 side = math::normalizedOrZero(glm::cross(along, points[i] - eye));
                Vec3 s0 = side * math::lerp(line->startWidth, line->endWidth, t0) * 0.5f;
                Vec3 s1 = side * math::lerp(line->startWidth, line->endWidth, t1) * 0.5f;
                auto mix = [&](float t) {
                    return Vec4(math::lerp(line->startColor.r, line->endColor.r, t),
                                math::lerp(line->startColor.g, line->endColor.g, t),
                                math::lerp(line->startColor.b, line->endColor.b, t),
                                math::lerp(line->startColor.a, line->endColor.a, t));
                };
                quad(points[i] - s0, points[i] + s0, points[i + 1] + s1, points[i + 1] - s1, mix(t0), mix(t1));
            }
        }
        // All lines use plain white with their colours in the vertices, so they go out in one
        // draw.
        flush(g.whiteTexture, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

// Meant to follow drawScene, whose depth buffer it tests against. It looks through the last camera
// in draw order, and with no camera or no lines it returns before touching any GL state.
void GlRenderer::drawDebugLines(RenderWorld& world, const std::vector<DebugLine>& lines, int width, int height) {
    const auto& cameras = world.camerasInDrawOrder();
    if (cameras.empty() || lines.empty()) return;
    Impl& g = *impl_;
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Camera& cam = *cameras.back();
    Mat4 viewProjection = cam.projectionMatrix(aspect) * cam.viewMatrix();
    Vec3 eye = cam.transform().position();
    auto& verts = g.spriteScratch;
    verts.clear();
    for (const auto& l : lines) {
        // About two pixels wide at any distance.
        float w0 = 0.002f * std::max(1.0f, glm::length(l.from - eye));
        // Each end is widened by its own distance from the eye, so the strip keeps an even width
        // on screen. At 10 units it reaches 0.02 to either side; nearer than 1 unit it stays at
        // 0.002.
        float w1 = 0.002f * std::max(1.0f, glm::length(l.to - eye));
        Vec3 side = math::normalizedOrZero(glm::cross(l.to - l.from, l.from - eye));
        Vec4 c = toVec4(l.color);
        verts.insert(verts.end(), {{l.from - side * w0, {0, 0}, c},
                                   {l.from + side * w0, {1, 0}, c},
                                   {l.to + side * w1, {1, 1}, c},
                                   {l.from - side * w0, {0, 0}, c},
                                   {l.to + side * w1, {1, 1}, c},
                                   {l.to - side * w1, {0, 1}, c}});
    }
    glViewport(0, 0, width, height);
    // Against the scene's depth, so walls hide the floors behind them.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The lines are tested against depth but leave it unchanged, so they do not hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.sprite);
    glUniformMatrix4fv(g.uniform(g.sprite, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(g.uniform(g.sprite, "uRound"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

namespace {

// A pie of the rectangle: a fan from its centre, clockwise from straight up, with each corner
// point pushed out to the rectangle's edge.
void addRadial(std::vector<SpriteVertex>& verts, const ScreenQuad& q, Vec4 c) {
    // A fill of zero or less adds no vertices, and one above 1 is treated as a full turn.
    float fill = math::clamp01(q.radialFill);
    if (fill <= 0) return;
    Vec2 centre = (q.min + q.max) * 0.5f;
    Vec2 half = (q.max - q.min) * 0.5f;
    // Texture coordinates follow from the position within the rectangle, so the pie cuts a piece
    // out of the picture instead of squeezing it. The lower bound on the size avoids a division by
    // zero for an empty rectangle.
    auto vertexAt = [&](Vec2 p) {
        Vec2 t = (p - q.min) / glm::max(q.max - q.min, Vec2(1e-6f));  // 0..1, y down
        return SpriteVertex{
            {p.x, p.y, 0}, {math::lerp(q.uvMin.x, q.uvMax.x, t.x), math::lerp(q.uvMax.y, q.uvMin.y, t.y)}, c};
    };
    auto edgePoint = [&](float angle) {
        // Angle 0 gives (0, -1), straight up, and a quarter turn gives (1, 0), to the right, hence
        // clockwise.
        Vec2 dir{std::sin(angle), -std::cos(angle)};  // screen y runs down
        // The distance to whichever edge the direction meets first. In a 100 by 50 rectangle at 45
        // degrees, the side is 70.7 away and the top 35.4, so the point lands on the top edge, 25
        // right of the centre. A direction parallel to an edge never meets it and gets a huge
        // distance instead.
        float k = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                           std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
        return centre + dir * k;
    };
    // A full circle takes 64 slices and a quarter 16; a sliver still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * 64)));
    float total = fill * 2 * 3.14159265f;
    for (int i = 0; i < steps; ++i) {
        float a0 = total * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = total * static_cast<float>(i + 1) / static_cast<float>(steps);
        // Separate triangles rather than a GL fan, so that pies can share a draw call with
        // ordinary rectangles.
        verts.insert(verts.end(), {vertexAt(centre), vertexAt(edgePoint(a0)), vertexAt(edgePoint(a1))});
    }
}

// Maps x from 0..width to -1..1 and y from 0..height to 1..-1. At 800 by 600, the pixel position
// (400, 150) becomes (0, 0.5).
Mat4 screenProjection(int width, int height) {
    // Pixels with the origin at the top left.
    return Mat4(Vec4(2.0f / static_cast<float>(width), 0, 0, 0), Vec4(0, -2.0f / static_cast<float>(height), 0, 0),
                Vec4(0, 0, 1, 0), Vec4(-1, 1, 0, 1));
}
}  // namespace

// Draws the rectangles in the order given, later ones on top. Neighbours with the same texture are
// joined into one draw; textures A, A, B, A take three draws, because sorting them would change
// what covers what.
void GlRenderer::drawQuads(const std::vector<ScreenQuad>& quads, int width, int height) {
    if (quads.empty()) return;
    Impl& g = *impl_;
    glViewport(0, 0, width, height);
    // Without the depth test the scene's depth cannot hide the interface, and none is written.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.sprite);
    Mat4 proj = screenProjection(width, height);
    glUniformMatrix4fv(g.uniform(g.sprite, "uViewProjection"), 1, GL_FALSE, &proj[0][0]);
    glUniform1i(g.uniform(g.sprite, "uRound"), 0);
    glUniform1i(g.uniform(g.sprite, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.spriteVao);
    auto& verts = g.spriteScratch;
    verts.clear();
    // GL never hands out 0 as a texture name, so the first rectangle always sets `current`; the
    // flush before it finds nothing to draw.
    GLuint current = 0;
    auto flush = [&] {
        if (verts.empty()) return;
        glBindTexture(GL_TEXTURE_2D, current);
        glBindBuffer(GL_ARRAY_BUFFER, g.spriteBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        ++stats_.drawCalls;
        verts.clear();
    };
    for (const auto& q : quads) {
        // An upload here may change the bound texture while vertices are still waiting. That does
        // no harm, because flush binds `current` itself.
        GLuint tex = g.texture(q.texture);
        if (tex != current) {
            flush();
            current = tex;
        }
        Vec4 c = toVec4(q.color);
        // Anything short of full becomes a pie; 1 or more takes the cheaper two triangles below.
        if (q.radialFill < 1) {
            addRadial(verts, q, c);
            continue;
        }
        // Texture rows are stored bottom first in GL, so screen-top uses the texture's top (v = 1).
        SpriteVertex a{{q.min.x, q.min.y, 0}, {q.uvMin.x, q.uvMax.y}, c},
            b{{q.max.x, q.min.y, 0}, {q.uvMax.x, q.uvMax.y}, c}, cc{{q.max.x, q.max.y, 0}, {q.uvMax.x, q.uvMin.y}, c},
            d{{q.min.x, q.max.y, 0}, {q.uvMin.x, q.uvMin.y}, c};
        verts.insert(verts.end(), {a, b, cc, a, cc, d});
    }
    // The last run has no texture change after it, so it is drawn here.
    flush();
    glBindVertexArray(0);
}

// Measures the lines, places the block in its box, lays out each line separately so that it can be
// aligned by its own width, and passes all the letters to drawQuads at once.
void GlRenderer::drawText(const ScreenText& text, int width, int height) {
    FontAtlas& atlas = font();
    Impl& g = *impl_;
    auto& widths = g.lineWidths;
    atlas.lineWidths(text.text, text.size, widths);
    // Even empty text has one line, so the block is at least one line high.
    float blockHeight = text.size * static_cast<float>(widths.size());
    float top = text.min.y;
    // TextAlign serves both directions, and Right means the bottom here. For a box from 0 to 100
    // and two lines of size 20, the block is 40 high: centred it starts at 30, at the bottom at
    // 60.
    if (text.vertical == TextAlign::Center)
        top = (text.min.y + text.max.y - blockHeight) * 0.5f;
    else if (text.vertical == TextAlign::Right)
        top = text.max.y - blockHeight;
    auto& quads = g.textQuads;
    quads.clear();
    size_t line = 0;
    size_t start = 0;
    std::string_view all = text.text;
    // The comparison includes the end so that text finishing in a newline, or empty text, still
    // yields its last empty line. This gives the same number of lines as lineWidths and keeps
    // widths[line] in range.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        float w = widths[line];
        float left = text.min.x;
        if (text.horizontal == TextAlign::Center)
            left = (text.min.x + text.max.x - w) * 0.5f;
        else if (text.horizontal == TextAlign::Right)
            left = text.max.x - w;
        // Lines start on whole pixels, so the same text looks the same wherever it stands.
        Vec2 origin(std::round(left), std::round(top + text.size * static_cast<float>(line)));
        // Each call clears g.glyphs, so a line's letters are copied into `quads` before the next
        // line is laid out.
        atlas.layout(all.substr(start, end - start), origin, text.size, g.glyphs);
        for (const auto& gl : g.glyphs) {
            // The atlas is stored top row first; flip v for the renderer's bottom-first upload.
            quads.push_back({gl.min,
                             gl.max,
                             text.color,
                             &atlas.texture(),
                             {gl.uvMin.x, 1 - gl.uvMax.y},
                             {gl.uvMax.x, 1 - gl.uvMin.y}});
        }
        ++line;
        // Skips the newline. After the last line this goes past the end and stops the loop.
        start = end + 1;
    }
    // The letters all use the atlas texture, so the whole text normally takes one draw call.
    drawQuads(quads, width, height);
}

void GlRenderer::finish() const {
    // Waits until GL has carried out all commands given so far.
    glFinish();
}

// Returns the picture as RGBA bytes, top row first, read from the framebuffer currently bound for
// reading. GL delivers the bottom row first, so the rows are turned over.
std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, matching the size allocated above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> flipped(rows.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    // Blending also changes the stored alpha: a source of 0.5 over 1 leaves 0.5 * 0.5 + 0.5 * 1 =
    // 0.75. Setting it to 255 makes the returned picture fully opaque.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

}  // namespace platform::render
