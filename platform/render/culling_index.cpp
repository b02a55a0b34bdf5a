#include "platform/render/culling_index.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.hpp"

namespace platform::render {

namespace {
// Distinct (mesh, range, texture, shader) groups remembered; past this many the table starts afresh.
constexpr size_t kMaxRememberedBatches = 4096;
// Renderers out of view whose meshes are checked at each refresh, in turn.
constexpr size_t kMeshChecksPerRefresh = 64;
}  // namespace

std::uint32_t CullingIndex::add(Renderer& renderer) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.renderer = &renderer;
    e.transform = &renderer.transform();
    e.mayDeform = renderer.mayDeform();
    place(slot);
    return slot;
}

void CullingIndex::remove(std::uint32_t slot) {
    if (slot >= entries_.size() || !entries_[slot].renderer) return;
    leaveArea(slot);
    Entry& e = entries_[slot];
    e.renderer = nullptr;
    e.mesh = nullptr;
    e.meshSource = {};
    e.slots.clear();  // keeps its room for the next renderer in this slot
    freeSlots_.push_back(slot);
}

void CullingIndex::refresh() {
    changed_.clear();
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (e.renderer && e.transform->version() != e.version) changed_.push_back(slot);
    }
    for (std::uint32_t slot : changed_) place(slot);
    changed_.clear();
    auto meshChanged = [&](std::uint32_t slot) {
        const Entry& e = entries_[slot];
        return e.renderer && meshNow(e) != e.mesh;
    };
    size_t waiting = 0;
    for (std::uint32_t slot : meshless_) {
        Entry& e = entries_[slot];
        if (!e.renderer || e.area != kNone) {  // gone, or placed since
            e.waitingForMesh = false;
            continue;
        }
        if (meshChanged(slot)) changed_.push_back(slot);
        meshless_[waiting++] = slot;
    }
    meshless_.resize(waiting);
    // Renderers without a mesh sit in no area; they and the rest take turns.
    const size_t share = std::min<size_t>(entries_.size(), kMeshChecksPerRefresh);
    for (size_t i = 0; i < share; ++i) {
        if (nextMeshCheck_ >= entries_.size()) nextMeshCheck_ = 0;
        std::uint32_t slot = nextMeshCheck_++;
        if (meshChanged(slot) && std::find(changed_.begin(), changed_.end(), slot) == changed_.end())
            changed_.push_back(slot);
    }
    for (std::uint32_t slot : changed_) place(slot);
}

void CullingIndex::place(std::uint32_t slot) {
    Entry& e = entries_[slot];
    leaveArea(slot);
    e.version = e.transform->version();
    const Mesh* mesh = e.renderer->mesh();
    if (e.mesh != mesh) e.slots.clear();
    if (e.mesh != mesh || !e.meshSource.life || !e.meshSource.life->alive) e.meshSource = e.renderer->meshSource();
    e.mesh = mesh;
    e.lightsEpoch = 0;
    if (!e.mesh || e.mesh->indices.empty()) {
        if (!e.waitingForMesh) meshless_.push_back(slot);
        e.waitingForMesh = true;
        return;
    }
    e.bounds = e.mesh->bounds.transformed(e.transform->localToWorld());
    e.center = e.bounds.center();
    e.extents = e.bounds.extents();
    e.area = areaAt(e.bounds.center());
    Area& a = areas_[e.area];
    e.areaPosition = static_cast<std::uint32_t>(a.members.size());
    a.members.push_back(slot);
    if (a.members.size() == 1) {
        a.bounds = e.bounds;
        a.stale = false;
    } else if (!a.stale) {
        a.bounds.include(e.bounds.min);
        a.bounds.include(e.bounds.max);
    }
}

void CullingIndex::leaveArea(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.area == kNone) return;
    Area& a = areas_[e.area];
    std::uint32_t last = a.members.back();
    a.members[e.areaPosition] = last;
    entries_[last].areaPosition = e.areaPosition;
    a.members.pop_back();
    a.stale = true;  // the box may shrink
    e.area = kNone;
}

void CullingIndex::refit(Area& a) {
    a.bounds = entries_[a.members.front()].bounds;
    for (std::uint32_t slot : a.members) {
        a.bounds.include(entries_[slot].bounds.min);
        a.bounds.include(entries_[slot].bounds.max);
    }
    a.stale = false;
}

std::uint32_t CullingIndex::areaAt(const Vec3& point) {
    auto cell = [](float v) {
        float c = std::floor(v / kAreaSize);
        if (!(c >= -1e6f)) c = -1e6f;  // also a position that is not a number
        if (!(c <= 1e6f)) c = 1e6f;
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(c) & 0x1fffff);
    };
    std::uint64_t key = cell(point.x) | cell(point.y) << 21 | cell(point.z) << 42;
    // try_emplace: a renderer moving within its cell makes no node (emplace would, and drop it).
    auto [it, added] = areaByCell_.try_emplace(key, static_cast<std::uint32_t>(areas_.size()));
    if (added) areas_.emplace_back();
    return it->second;
}

size_t CullingIndex::KeyHash::operator()(const BatchKey& k) const {
    auto mix = [](size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); };
    size_t h = reinterpret_cast<size_t>(k.mesh);
    h = mix(h, k.range.firstIndex);
    h = mix(h, reinterpret_cast<size_t>(k.texture));
    h = mix(h, reinterpret_cast<size_t>(k.shader));
    return mix(h, reinterpret_cast<size_t>(k.deformed));
}

std::uint32_t CullingIndex::batchOf(const BatchKey& key) {
    auto [it, added] = keyIndex_.try_emplace(key, static_cast<std::uint32_t>(keys_.size()));
    if (added) keys_.push_back(key);
    return it->second;
}

void CullingIndex::forgetBatchesIfMany() {
    if (keys_.size() <= kMaxRememberedBatches) return;
    keys_.clear();
    keyIndex_.clear();
    ++batchGeneration_;
}

}  // namespace platform::render
