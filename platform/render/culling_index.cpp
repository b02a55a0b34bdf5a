/*
 * Keeps renderers' world boxes grouped by grid cell, and numbers the distinct batch keys they draw
 * with. A renderer holds one slot from add to remove; place files it under the cell of its box's
 * centre, and refresh places it again when its transform version or mesh has changed. Each area
 * stores its members' boxes in groups of four, in step with the member list. Removals only mark an
 * area's overall box stale, and refit rebuilds it.
 */
#include "platform/render/culling_index.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.hpp"

namespace platform::render {

namespace {
// Distinct (mesh, range, texture, shader) groups remembered; past this many the table starts afresh.
constexpr size_t kMaxRememberedBatches = 4096;
}  // namespace

std::uint32_t CullingIndex::add(Renderer& renderer) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
        placed_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.renderer = &renderer;
    e.transform = &renderer.transform();
    placed_[slot].transform = e.transform;
    e.mayDeform = renderer.mayDeform();
    place(slot);
    return slot;
}

void CullingIndex::remove(std::uint32_t slot) {
    // A second remove of a free slot stops here; otherwise the slot would enter the free list
    // twice and be handed to two renderers.
    if (slot >= entries_.size() || !entries_[slot].renderer) return;
    leaveArea(slot);
    Entry& e = entries_[slot];
    e.renderer = nullptr;
    e.mesh = nullptr;
    e.meshSource = {};
    resetSlots(e, 0);  // keeps its room for the next renderer in this slot
    placed_[slot].transform = nullptr;
    freeSlots_.push_back(slot);
}

// Finds moved renderers by comparing versions in the compact placed_ array, collects their slots,
// then places them. Mesh changes are checked afterwards, against entries that are already up to
// date.
void CullingIndex::refresh() {
    changed_.clear();
    const Placed* placed = placed_.data();
    const auto count = static_cast<std::uint32_t>(placed_.size());
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const Placed& p = placed[slot];
        if (p.transform && p.transform->version() != p.version) changed_.push_back(slot);
    }
    for (std::uint32_t slot : changed_) place(slot);
    // A mesh reference made, assigned or gone anywhere: every renderer's mesh is read again.
    if (const std::uint64_t changes = meshChanges(); changes != meshChangesSeen_) {
        meshChangesSeen_ = changes;
        changed_.clear();
        for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
            const Entry& e = entries_[slot];
            if (e.renderer && meshNow(e) != e.mesh) changed_.push_back(slot);
        }
        for (std::uint32_t slot : changed_) place(slot);
    }
    changed_.clear();
}

// Takes the slot out of its old area first, then files it afresh. A renderer without a mesh or
// indices ends up in no area, but its version is recorded, so refresh still notices later changes.
void CullingIndex::place(std::uint32_t slot) {
    Entry& e = entries_[slot];
    leaveArea(slot);
    placed_[slot].version = e.transform->version();
    e.model = e.transform->localToWorld();
    const Mesh* mesh = e.renderer->mesh();
    // Per-material slots belong to one mesh: a move keeps them, a different mesh starts them over,
    // with at least one even when there are no materials.
    if (e.mesh != mesh) resetSlots(e, std::max<size_t>(1, e.renderer->materialCount()));
    if (e.mesh != mesh || !e.meshSource.life || !e.meshSource.life->alive) e.meshSource = e.renderer->meshSource();
    e.mesh = mesh;
    e.lightsEpoch = 0;
    if (!e.mesh || e.mesh->indices.empty()) return;
    e.bounds = e.mesh->bounds.transformed(e.model);
    e.center = e.bounds.center();
    e.extents = e.bounds.extents();
    e.area = areaAt(e.bounds.center());
    Area& a = areas_[e.area];
    e.areaPosition = static_cast<std::uint32_t>(a.members.size());
    a.members.push_back(slot);
    // Every fourth member opens a new group: position 5 is lane 1 of group 1.
    if (e.areaPosition % 4 == 0) a.boxes.emplace_back();
    a.boxes[e.areaPosition / 4].set(e.areaPosition % 4, e.center, e.extents);
    // A sole member replaces whatever box the area had while empty. A stale area is not grown,
    // since refit will read every member anyway.
    if (a.members.size() == 1) {
        a.bounds = e.bounds;
        a.stale = false;
    } else if (!a.stale) {
        a.bounds.include(e.bounds.min);
        a.bounds.include(e.bounds.max);
    }
}

void CullingIndex::resetSlots(Entry& e, size_t count) {
    // slotCount_ is the running total over all entries: at 10, an entry going from 2 slots to 3
    // makes it 11.
    slotCount_ = slotCount_ - e.slots.size() + count;
    e.slots.assign(count, {});
    e.drawnChanges = kUnchecked;
}

// Removes by moving the last member into the gap, so member order is not kept. With members 4, 7,
// 9, removing 4 puts 9 at position 0, copies lane 2 to lane 0 and updates 9's areaPosition. A
// group is dropped once its first lane was the last one in use.
void CullingIndex::leaveArea(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.area == kNone) return;
    Area& a = areas_[e.area];
    const std::uint32_t last = a.members.back();
    const size_t lastPosition = a.members.size() - 1;
    a.members[e.areaPosition] = last;
    a.boxes[e.areaPosition / 4].copyLane(e.areaPosition % 4, a.boxes[lastPosition / 4], lastPosition % 4);
    entries_[last].areaPosition = e.areaPosition;
    a.members.pop_back();
    if (lastPosition % 4 == 0) a.boxes.pop_back();
    a.stale = true;  // the box may shrink
    e.area = kNone;
}

// Needs at least one member, because it starts from the front one.
void CullingIndex::refit(Area& a) {
    a.bounds = entries_[a.members.front()].bounds;
    for (std::uint32_t m : a.members) {
        a.bounds.include(entries_[m].bounds.min);
        a.bounds.include(entries_[m].bounds.max);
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
    // Each coordinate takes 21 bits, and the clamp to a million either way fits that range in
    // two's complement, so cells never share a key: cell -1 becomes 2097151.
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

// A batch number is the key's position in keys_, given at first sight and valid until the table is
// cleared.
std::uint32_t CullingIndex::batchOf(const BatchKey& key) {
    auto [it, added] = keyIndex_.try_emplace(key, static_cast<std::uint32_t>(keys_.size()));
    if (added) keys_.push_back(key);
    return it->second;
}

void CullingIndex::forgetBatchesIfMany() {
    if (keys_.size() <= kMaxRememberedBatches) return;
    keys_.clear();
    keyIndex_.clear();
    // Numbers restart from 0 after clearing, so an old number may soon mean another key; the
    // generation tells them apart.
    ++batchGeneration_;
    noteDrawnChange();  // every surface's batch is found again
}

}  // namespace platform::render
