#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/frustum.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/renderer.hpp"

namespace platform {
class Transform;
}

namespace platform::render {

// The most lights one renderer is lit by (quality level 1; level 0 takes four).
inline constexpr int kMaxLightsPerRenderer = 8;

// Every live renderer's world box, kept in a loose grid of areas so that a camera tests whole
// areas before the renderers in them: a view into one room of a large level touches only the
// areas it sees. Boxes follow their renderers' transforms and meshes (checked once a frame by
// the transform's version, and by the mesh drawn once a mesh reference has changed). Each entry also keeps the lights
// that reach its box, found again only when the box or a light has changed.
class CullingIndex {
public:
    static constexpr std::uint32_t kNone = ~0u;
    static constexpr std::uint64_t kUnchecked = ~0ull;  // slots not yet found (no count of changes is this)
    static constexpr float kAreaSize = 16;

    struct alignas(64) Entry {
        // What each material slot drew as last time, and the batch that makes: found again only
        // when the slot shows another material, texture or shader, or the mesh changes.
        struct Slot {
            const Material* material = nullptr;
            const Texture* texture = nullptr;
            const Shader* shader = nullptr;
            std::uint32_t batch = kNone;
            std::uint32_t batchGeneration = 0;
            bool transparent = false;  // the shader's
            // Where the surface came in the depth order of the draw list that last drew it, and
            // which build of that list it was (0: none); a hint only, see DrawList.
            std::uint32_t depthRank = 0;
            std::uint32_t depthRankBuild = 0;
        };

        // What drawing reads of every entry in view fills the first cache line, and the model
        // matrix the second; the rest is read when a renderer is placed or its lights found.
        std::vector<Slot> slots;
        std::uint64_t drawnChanges = kUnchecked;  // the count of drawn changes when the slots were last checked
        Vec3 center{0};                           // of the box
        std::uint32_t lightsEpoch = 0;            // the lights below were found in this epoch (0: never)
        // The lights below as places in the list of the view that last drew this entry, and which
        // naming of the view's lights that was (see DrawList; 0: none).
        std::uint32_t lightPlacesStamp = 0;
        std::array<std::uint8_t, kMaxLightsPerRenderer> lightPlaces{};
        std::uint8_t lightCount = 0;
        bool mayDeform = false;  // the renderer can change its vertices (blend shapes)
        bool deformed = false;
        alignas(64) Mat4 model{1};  // the transform's local-to-world matrix when placed (it has not moved since)

        std::array<std::uint16_t, kMaxLightsPerRenderer> lights{};  // indices into the world's lights
        // The same lights as bits (bit i: light i), where the world has no more than fit.
        std::array<std::uint64_t, 2> lightBits{};
        Renderer* renderer = nullptr;
        const Transform* transform = nullptr;
        const Mesh* mesh = nullptr;       // null or without triangles: nothing to draw, in no area
        Renderer::MeshSource meshSource;  // where the mesh was read from when placed
        Bounds bounds;
        Vec3 extents{0};  // of the box
        std::uint32_t area = kNone;
        std::uint32_t areaPosition = 0;  // where in its area's member list
    };
    static_assert(offsetof(Entry, model) == 64, "what drawing reads first fits one cache line");

    // Returns the renderer's slot (kept by the renderer until it is removed).
    std::uint32_t add(Renderer& renderer);
    void remove(std::uint32_t slot);
    // Brings boxes up to date with moved renderers (every one, by its transform's version) and,
    // once any mesh reference has changed since the last refresh, with changed meshes.
    void refresh();

    // Calls `visible(Entry&)` for each entry whose box the frustum may see, area by area in the
    // order the areas were made; returns how many boxes were tested and found outside. An area's
    // members are tested only against the planes its box lies across (none: all are seen).
    template <class F>
    size_t forEachVisible(const Frustum& frustum, F&& visible) {
        size_t culled = 0;
        for (Area& a : areas_) {
            if (a.members.empty()) continue;
            if (a.stale) refit(a);
            const unsigned crossed = frustum.planesCrossed(a.bounds);
            const auto count = static_cast<std::uint32_t>(a.members.size());
            if (crossed == Frustum::kOutside) {
                culled += count;
                continue;
            }
            const std::uint32_t* members = a.members.data();
            for (std::uint32_t first = 0; first < count; first += 4) {
                const std::uint32_t inGroup = std::min(count - first, 4u);
                unsigned seen = crossed == 0 ? 0xfu : frustum.intersectsEach(a.boxes[first / 4], crossed);
                seen &= (1u << inGroup) - 1;  // the last group's spare lanes hold no box
                culled += inGroup;
                for (; seen != 0; seen &= seen - 1, --culled) visible(entries_[members[first + __builtin_ctz(seen)]]);
            }
        }
        return culled;
    }

    Entry& entry(std::uint32_t slot) { return entries_[slot]; }
    // Gives the entry `count` material slots, none found yet (made when a renderer is placed, so
    // that drawing it for the first time allocates nothing).
    void resetSlots(Entry& e, size_t count);
    // How many material slots all entries have: no view draws more surfaces than this.
    size_t slotCount() const { return slotCount_; }

    // What surfaces must share to be drawn in one go, numbered once for every draw list.
    struct BatchKey {
        const Mesh* mesh;
        Submesh range;
        const Texture* texture;
        const Shader* shader;
        const Renderer* deformed;
        bool operator==(const BatchKey& o) const {
            return mesh == o.mesh && range.firstIndex == o.range.firstIndex && range.indexCount == o.range.indexCount &&
                   texture == o.texture && shader == o.shader && deformed == o.deformed;
        }
    };
    std::uint32_t batchOf(const BatchKey& key);
    const BatchKey& batchKey(std::uint32_t id) const { return keys_[id]; }
    size_t batchCount() const { return keys_.size(); }
    // Numbers handed out before this generation are stale.
    std::uint32_t batchGeneration() const { return batchGeneration_; }
    // Starts the numbering afresh once very many groups have been seen (skinned copies coming
    // and going); call only between draw lists.
    void forgetBatchesIfMany();

private:
    struct Area {
        Bounds bounds;                          // around every member's box (areas are loose: big boxes stick out)
        std::vector<std::uint32_t> members;     // entry slots
        std::vector<Frustum::FourBoxes> boxes;  // the members' boxes, four to an element, in member order
        bool stale = false;
    };

    // The entry's mesh now: read where it was found, unless the component holding it is gone.
    static const Mesh* meshNow(const Entry& e) {
        const Renderer::MeshSource& s = e.meshSource;
        return s.life && s.life->alive ? s.ref->get() : e.renderer->mesh();
    }
    void place(std::uint32_t slot);
    void leaveArea(std::uint32_t slot);
    void refit(Area& a);
    std::uint32_t areaAt(const Vec3& point);

    std::vector<Entry> entries_;
    // Each entry's transform and the version it was placed at, side by side, so that the scan
    // for moved renderers at every refresh reads a short array (null: a free slot).
    struct Placed {
        const Transform* transform = nullptr;
        unsigned version = 0;
    };
    std::vector<Placed> placed_;
    std::vector<std::uint32_t> freeSlots_;
    size_t slotCount_ = 0;
    std::vector<std::uint32_t> changed_;
    std::uint64_t meshChangesSeen_ = 0;  // the count of mesh changes at the last check of every mesh
    std::vector<Area> areas_;
    // Looked up only, never walked, so no order follows the hash.
    std::unordered_map<std::uint64_t, std::uint32_t> areaByCell_;

    struct KeyHash {
        size_t operator()(const BatchKey& k) const;
    };
    std::vector<BatchKey> keys_;
    std::unordered_map<BatchKey, std::uint32_t, KeyHash> keyIndex_;  // looked up only
    std::uint32_t batchGeneration_ = 1;
};

}  // namespace platform::render
