#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/culling_index.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render {

class Camera;
class Renderer;
class RenderWorld;

// The most lights one view passes to the shaders; each drawn copy names up to eight of them.
inline constexpr int kMaxLightsInView = 32;
inline constexpr std::uint8_t kNoLight = 255;

// What one drawn copy of a mesh needs besides the mesh and its textures.
struct Instance {
    Mat4 model{1};
    Vec4 color{1};
    Vec4 uvTransform{0, 0, 1, 1};  // offset xy, scale zw
    // metallic, glossiness, world-space texture tiling per unit ("_WorldScale", 0: mesh uvs), unused
    Vec4 surface{0, 0.5f, 0, 0};
    // The lights that reach this copy, as places in DrawList::lights: the strongest (lit per
    // pixel) in the first half, the others (lit per vertex) in the second; kNoLight ends each.
    std::array<std::uint8_t, kMaxLightsPerRenderer> lights{kNoLight, kNoLight, kNoLight, kNoLight,
                                                           kNoLight, kNoLight, kNoLight, kNoLight};
};

// Opaque surfaces that share a mesh range, a texture and a shader: one instanced draw call.
struct Batch {
    const Mesh* mesh = nullptr;
    Submesh range;
    const Texture* texture = nullptr;
    const Shader* shader = nullptr;
    const Renderer* deformed = nullptr;   // a skinned renderer whose blend shapes change its vertices
    std::span<const Instance> instances;  // held by the draw list
};

// A blended surface, drawn one by one from far to near.
struct BlendedItem {
    Batch batch;  // holds exactly one instance
    float distance = 0;
};

// A light as the shaders take it.
struct ViewLight {
    Vec4 position{0};        // w = 0: a direction the light shines along
    Vec4 color{0};           // rgb times intensity, a = range
    Vec4 spot{0, 0, 0, -2};  // direction, cosine of the half angle (-2: no cone)
};

// Everything one camera sees this frame, culled against its view and grouped for drawing. Built
// without any GL, so culling and batching are tested and measured headless. Rebuilding a list
// reuses its storage: a steady frame allocates nothing.
class DrawList {
public:
    std::vector<Batch> opaque;
    std::vector<BlendedItem> blended;
    std::vector<ViewLight> lights;  // what the instances' light places name
    size_t visibleRenderers = 0;
    size_t culledRenderers = 0;

    DrawList() = default;
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;
    DrawList(const DrawList&) = delete;  // the batches point into this list's own storage
    DrawList& operator=(const DrawList&) = delete;

    static DrawList build(RenderWorld& world, const Camera& camera, float aspect);
    void rebuild(RenderWorld& world, const Camera& camera, float aspect);

private:
    struct Pending {
        CullingIndex::Entry* entry;
        const Material* material;
        std::uint32_t batch;              // CullingIndex::batchKey (once grouped, the place of its batch)
        float distance;                   // squared for opaque surfaces, plain for blended ones
        CullingIndex::Entry::Slot* slot;  // the entry's material slot
    };
    static constexpr std::uint64_t kNoKey = ~0ull;
    static constexpr size_t kAhead = 8;  // how many entries or surfaces ahead memory is fetched

    // Where collect writes next: the pending surfaces and the depth order's keys.
    struct Cursors {
        Pending* opaque;
        Pending* blended;
        std::uint64_t* unranked;
        std::uint64_t* byLastRank;
        size_t ranks;  // of byLastRank
    };

    void makeRoom(size_t surfaces);
    void makeRoomForSurfaces(size_t surfaces);
    void collect(CullingIndex::Entry& e, const Vec3& eye, std::uint32_t epoch, int lightsPerRenderer,
                 RenderWorld& world, Cursors& at);
    // What the entry's material slots draw as, found again for those that changed.
    void checkSlots(CullingIndex::Entry& e, CullingIndex& index, Cursors& at);
    // What the entry's material slot `i` draws as.
    static void resolve(CullingIndex::Entry& e, size_t i, const Material& mat, CullingIndex& index);
    void sortPending(const Camera& camera);
    void orderOpaqueAsLastTime();
    void nameLights(RenderWorld& world, std::uint32_t epoch);
    std::array<std::uint8_t, kMaxLightsPerRenderer> placesOfLights(CullingIndex::Entry& e) const;
    void fill(Instance& inst, const Pending& p);
    void groupOpaque(RenderWorld& world);
    void orderBlended(RenderWorld& world);

    // Sized for every surface there is (the counts say how many this build holds), so that
    // collecting writes without checks.
    std::vector<CullingIndex::Entry*> inView_;
    size_t opaqueCount_ = 0, blendedCount_ = 0, unrankedCount_ = 0;
    std::vector<Instance> instances_;
    std::vector<Pending> pendingOpaque_, pendingBlended_;
    std::vector<std::uint64_t> opaqueOrder_, blendedOrder_;  // distance bits, then the pending place
    // A view moves little from one frame to the next, so the last depth order is nearly right:
    // surfaces start where they came last time and a pass of insertions finishes the order.
    std::vector<std::uint64_t> byLastRank_, unranked_;  // keys by last place (kNoKey: none), and the rest
    std::uint32_t build_ = 0, lastBuild_ = 0;           // stamps of this build and the one before
    const Camera* lastCamera_ = nullptr;                // whose view the last order was
    std::uint64_t drawnChanges_ = 0;                    // the count of drawn changes at this build
    std::vector<std::uint32_t> batchPlace_, batchFill_;
    std::vector<std::uint8_t> lightPlace_;  // per world light, its place in `lights`
    // The world lights `lights` holds, in order, now and at the last build; the naming stamp
    // changes whenever they differ, and entries keep their lights' places under a stamp.
    std::vector<std::uint16_t> named_, lastNamed_;
    std::uint32_t namingStamp_ = 0;
    // Each world light as the shaders take it, made at most once per epoch of the lights.
    std::vector<ViewLight> viewLights_;
    std::vector<bool> viewLightMade_;
    std::uint32_t viewLightsEpoch_ = 0;
};

}  // namespace platform::render
