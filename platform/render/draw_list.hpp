#pragma once
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render {

class Camera;
class Renderer;
class RenderWorld;

// What one drawn copy of a mesh needs besides the mesh and its textures.
struct Instance {
    Mat4 model{1};
    Vec4 color{1};
    Vec4 uvTransform{0, 0, 1, 1};  // offset xy, scale zw
    // metallic, glossiness, world-space texture tiling per unit ("_WorldScale", 0: mesh uvs), unused
    Vec4 surface{0, 0.5f, 0, 0};
};

// Opaque surfaces that share a mesh range, a texture and a shader: one instanced draw call.
struct Batch {
    const Mesh* mesh = nullptr;
    Submesh range;
    const Texture* texture = nullptr;
    const Shader* shader = nullptr;
    const Renderer* deformed = nullptr;  // a skinned renderer whose blend shapes change its vertices
    std::vector<Instance> instances;
};

// A blended surface, drawn one by one from far to near.
struct BlendedItem {
    Batch batch;  // holds exactly one instance
    float distance = 0;
};

// Everything one camera sees this frame, culled against its view and grouped for drawing. Built
// without any GL, so culling and batching are tested and measured headless.
struct DrawList {
    std::vector<Batch> opaque;
    std::vector<BlendedItem> blended;
    size_t visibleRenderers = 0;
    size_t culledRenderers = 0;

    static DrawList build(const RenderWorld& world, const Camera& camera, float aspect);
};

}  // namespace platform::render
