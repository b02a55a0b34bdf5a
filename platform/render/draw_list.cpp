#include "platform/render/draw_list.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "platform/render/camera.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"

namespace platform::render {

namespace {

// How many lights an entry's light bits can name.
constexpr size_t kLightsAsBits = 128;

// How strongly a point or spot light reaches a box: its fall-off at the box's nearest point,
// times its intensity; 0 when its range ends short of the box. The cone is left out (a spot
// light's reach is a sphere here), so nothing it lights is ever missed.
float reach(const Light& l, const Bounds& box) {
    Vec3 p = l.transform().position();
    float distance = glm::length(p - glm::clamp(p, box.min, box.max));
    float range = std::max(l.range, 1e-3f);
    if (distance >= range) return 0;
    float k = distance / range;
    return std::max(l.intensity, 1e-6f) * (1 - k * k * k * k) / (1 + 25 * k * k);
}

// The lights that reach the entry's box, strongest first (directional lights before all), at
// most `limit`; equals keep the order of the world's list.
[[gnu::noinline]] void findLights(CullingIndex::Entry& e, const std::vector<Light*>& all, int limit) {
    float score[kMaxLightsPerRenderer];
    int n = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const Light& l = *all[i];
        float s = l.lightType == LightType::Directional ? INFINITY : reach(l, e.bounds);
        if (!(s > 0)) continue;
        int at = n;
        while (at > 0 && score[at - 1] < s) --at;
        if (at >= limit) continue;
        for (int j = std::min(n, limit - 1); j > at; --j) {
            score[j] = score[j - 1];
            e.lights[j] = e.lights[j - 1];
        }
        score[at] = s;
        e.lights[at] = static_cast<std::uint16_t>(i);
        n = std::min(n + 1, limit);
    }
    e.lightCount = static_cast<std::uint8_t>(n);
    e.lightPlacesStamp = 0;
    e.lightBits = {};
    if (all.size() <= kLightsAsBits)
        for (int j = 0; j < n; ++j) e.lightBits[e.lights[j] / 64] |= std::uint64_t{1} << (e.lights[j] % 64);
}

ViewLight viewLightOf(const Light& l) {
    Vec3 forward = l.transform().forward();
    ViewLight v;
    v.position = l.lightType == LightType::Directional ? Vec4(forward, 0) : Vec4(l.transform().position(), 1);
    v.color = Vec4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, std::max(l.range, 1e-3f));
    v.spot = l.lightType == LightType::Spot ? Vec4(forward, std::cos(l.spotAngle * 0.5f * math::kDegToRad))
                                            : Vec4(0, 0, 0, -2);
    return v;
}

// What a renderer's empty material slot draws with.
const Material& fallbackMaterial() {
    static const Material fallback;
    return fallback;
}

// Sorts as the float does, for the non-negative distances used here.
std::uint64_t orderBits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Sorts keys that are nearly in order in about one pass of insertions; when they turn out not
// to be (a view that jumped), sorts them outright. Either way the keys end up fully sorted.
void sortNearlySorted(std::uint64_t* k, size_t n) {
    size_t movesLeft = 4 * n + 16;
    for (size_t i = 1; i < n; ++i) {
        const std::uint64_t key = k[i];
        if (k[i - 1] < key) continue;
        size_t j = i;
        do {
            k[j] = k[j - 1];
            --j;
        } while (j > 0 && k[j - 1] > key);
        k[j] = key;
        if (i - j > movesLeft) {
            std::sort(k, k + n);
            return;
        }
        movesLeft -= i - j;
    }
}

// Asks for the memory at `p` to be on its way to the cache before it is read.
void prefetch(const void* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
}

std::uint32_t nextBuildStamp() {
    static std::atomic<std::uint32_t> stamps{0};
    std::uint32_t s = ++stamps;
    return s != 0 ? s : ++stamps;
}

}  // namespace

DrawList DrawList::build(RenderWorld& world, const Camera& camera, float aspect) {
    DrawList out;
    out.rebuild(world, camera, aspect);
    return out;
}

void DrawList::rebuild(RenderWorld& world, const Camera& camera, float aspect) {
    opaque.clear();
    blended.clear();
    lights.clear();
    visibleRenderers = 0;
    lastBuild_ = lastCamera_ == &camera ? build_ : 0;
    build_ = nextBuildStamp();
    if (lastBuild_ == 0) byLastRank_.clear();  // another view's order: no help
    CullingIndex& index = world.cullingIndex();
    index.forgetBatchesIfMany();
    const Vec3 eye = camera.transform().position();
    Frustum frustum(camera.projectionMatrix(aspect) * camera.viewMatrix());
    index.refresh();
    makeRoom(index.slotCount());
    drawnChanges_ = drawnChanges();
    const std::uint32_t epoch = world.lightsEpoch();
    const int lightsPerRenderer = world.lightsPerRenderer();
    lightPlace_.assign(world.lights().size(), kNoLight);
    CullingIndex::Entry** const seen = inView_.data();
    CullingIndex::Entry** seenEnd = seen;
    culledRenderers = index.forEachVisible(frustum, [&](CullingIndex::Entry& e) { *seenEnd++ = &e; });
    visibleRenderers = static_cast<size_t>(seenEnd - seen);
    // The entries lie all over memory: each is fetched a few entries ahead of its turn, and its
    // slots once the entry is there (the last entry stands in for those past the end).
    if (visibleRenderers > 0) std::fill_n(seenEnd, kAhead, seenEnd[-1]);
    Cursors at{pendingOpaque_.data(), pendingBlended_.data(), unranked_.data(), byLastRank_.data(), byLastRank_.size()};
    for (size_t i = 0; i < visibleRenderers; ++i) {
        __builtin_prefetch(seen[i + kAhead]);
        prefetch(seen[i + kAhead / 2]->slots.data());
        collect(*seen[i], eye, epoch, lightsPerRenderer, world, at);
    }
    opaqueCount_ = static_cast<size_t>(at.opaque - pendingOpaque_.data());
    blendedCount_ = static_cast<size_t>(at.blended - pendingBlended_.data());
    unrankedCount_ = static_cast<size_t>(at.unranked - unranked_.data());
    instances_.resize(opaqueCount_ + blendedCount_);
    sortPending(camera);
    nameLights(world, epoch);
    groupOpaque(world);
    orderBlended(world);
}

void DrawList::makeRoom(size_t surfaces) {
    // No view draws more surfaces than there are slots, nor more renderers or batches: room for
    // all of them (and some to spare for renderers to come) means no later build allocates.
    if (inView_.size() >= surfaces) return;
    const size_t room = surfaces + surfaces / 4;
    inView_.resize(room + kAhead);
    makeRoomForSurfaces(room);
    for (auto* v : {&blendedOrder_, &byLastRank_}) v->reserve(room);
    instances_.reserve(room);
    opaque.reserve(room);
    blended.reserve(room);
    batchFill_.reserve(room);
}

void DrawList::makeRoomForSurfaces(size_t surfaces) {
    for (auto* v : {&pendingOpaque_, &pendingBlended_}) v->resize(std::max(v->size(), surfaces));
    unranked_.resize(std::max(unranked_.size(), surfaces));
    opaqueOrder_.resize(std::max(opaqueOrder_.size(), surfaces + kAhead));
}

void DrawList::sortPending(const Camera& camera) {
    // Opaque surfaces near to far, so the depth test spares the shading of what nearer walls hide
    // (what costs most on a software rasteriser or a phone); blended ones far to near. Equal
    // distances keep the order the surfaces were found in.
    orderOpaqueAsLastTime();
    if (lastBuild_ != 0)
        sortNearlySorted(opaqueOrder_.data(), opaqueCount_);
    else
        std::sort(opaqueOrder_.begin(), opaqueOrder_.begin() + static_cast<std::ptrdiff_t>(opaqueCount_));
    lastCamera_ = &camera;
    blendedOrder_.clear();
    for (size_t i = 0; i < blendedCount_; ++i)
        blendedOrder_.push_back((0xffffffffu - orderBits(pendingBlended_[i].distance)) << 32 | i);
    std::sort(blendedOrder_.begin(), blendedOrder_.end());
}

void DrawList::orderOpaqueAsLastTime() {
    // The surfaces drawn last time in their old order (collect put them in their places), then
    // the new ones. The places are left empty for the next build.
    std::uint64_t* to = opaqueOrder_.data();
    for (std::uint64_t& key : byLastRank_) {
        if (key == kNoKey) continue;
        *to++ = key;
        key = kNoKey;
    }
    std::copy(unranked_.data(), unranked_.data() + unrankedCount_, to);
}

void DrawList::nameLights(RenderWorld& world, std::uint32_t epoch) {
    // Surfaces name their lights in drawing order, opaque ones first: nearer surfaces name theirs
    // first, so a crowded view drops far ones. Each surface then draws with the places of those of
    // its lights that made it, so once the view's list is known it can be read off that list.
    // Most surfaces name no light that a nearer one has not named already, which the lights' bits
    // tell at once.
    named_.clear();
    std::array<std::uint64_t, 2> namedBits{};
    const bool asBits = world.lights().size() <= kLightsAsBits;
    auto name = [&](const Pending& p) {
        const CullingIndex::Entry& e = *p.entry;
        if (asBits && (e.lightBits[0] & ~namedBits[0]) == 0 && (e.lightBits[1] & ~namedBits[1]) == 0) return true;
        for (int j = 0; j < e.lightCount; ++j) {
            const std::uint16_t light = e.lights[static_cast<size_t>(j)];
            if (lightPlace_[light] != kNoLight) continue;
            lightPlace_[light] = static_cast<std::uint8_t>(named_.size());
            if (asBits) namedBits[light / 64] |= std::uint64_t{1} << (light % 64);
            named_.push_back(light);
            if (named_.size() == static_cast<size_t>(kMaxLightsInView)) return false;
        }
        return true;
    };
    bool room = true;
    for (size_t i = 0; room && i < opaqueCount_; ++i) room = name(pendingOpaque_[opaqueOrder_[i] & 0xffffffffu]);
    for (size_t i = 0; room && i < blendedOrder_.size(); ++i)
        room = name(pendingBlended_[blendedOrder_[i] & 0xffffffffu]);
    // What the shaders take of a light changes only with the lights' epoch: made once for it.
    if (viewLightsEpoch_ != epoch) {
        viewLightsEpoch_ = epoch;
        viewLights_.resize(world.lights().size());
        viewLightMade_.assign(world.lights().size(), false);
    }
    for (std::uint16_t light : named_) {
        if (!viewLightMade_[light]) {
            viewLights_[light] = viewLightOf(*world.lights()[light]);
            viewLightMade_[light] = true;
        }
        lights.push_back(viewLights_[light]);
    }
    // The same list as last time (a camera that has moved a little): every surface whose lights
    // are unchanged draws with the places it had.
    if (named_ != lastNamed_ || namingStamp_ == 0) {
        lastNamed_ = named_;
        static std::atomic<std::uint32_t> stamps{0};
        namingStamp_ = ++stamps;
    }
}

[[gnu::always_inline]] inline void DrawList::collect(CullingIndex::Entry& e, const Vec3& eye, std::uint32_t epoch,
                                                     int lightsPerRenderer, RenderWorld& world, Cursors& at) {
    if (e.lightsEpoch != epoch) {
        findLights(e, world.lights(), lightsPerRenderer);
        e.lightsEpoch = epoch;
    }
    if (e.mayDeform) {
        if (bool deformed = e.renderer->deformsMesh(); deformed != e.deformed) {
            e.deformed = deformed;
            world.cullingIndex().resetSlots(e, e.slots.size());
        }
    }
    // What the slots draw as is known unless something drawn has changed since (or they were
    // reset: a new mesh, or blend shapes that came or went).
    if (e.drawnChanges != drawnChanges_) checkSlots(e, world.cullingIndex(), at);
    const Vec3 toBox = e.center - eye;
    const float distanceSquared = glm::dot(toBox, toBox);
    const std::uint64_t distanceKey = orderBits(distanceSquared) << 32;
    for (CullingIndex::Entry::Slot& slot : e.slots) {
        if (slot.transparent) {
            *at.blended++ = {&e, slot.material, slot.batch, std::sqrt(distanceSquared), &slot};
            continue;
        }
        const auto place = static_cast<std::uint32_t>(at.opaque - pendingOpaque_.data());
        const std::uint64_t key = distanceKey | place;
        *at.opaque++ = {&e, slot.material, slot.batch, distanceSquared, &slot};
        // Surfaces drawn last time drop into their old places (see orderOpaqueAsLastTime).
        const std::uint32_t rank = slot.depthRank;
        if (slot.depthRankBuild == lastBuild_ && rank < at.ranks && at.byLastRank[rank] == kNoKey)
            at.byLastRank[rank] = key;
        else
            *at.unranked++ = key;
    }
}

void DrawList::checkSlots(CullingIndex::Entry& e, CullingIndex& index, Cursors& at) {
    const Renderer& r = *e.renderer;
    const size_t count = std::max<size_t>(1, r.materialCount());
    if (e.slots.size() != count) {
        // A renderer given more slots since the build began: room for them (rare; it allocates).
        index.resetSlots(e, count);
        const size_t opaqueDone = static_cast<size_t>(at.opaque - pendingOpaque_.data());
        const size_t blendedDone = static_cast<size_t>(at.blended - pendingBlended_.data());
        const size_t unrankedDone = static_cast<size_t>(at.unranked - unranked_.data());
        makeRoomForSurfaces(opaqueDone + blendedDone + index.slotCount());
        at.opaque = pendingOpaque_.data() + opaqueDone;
        at.blended = pendingBlended_.data() + blendedDone;
        at.unranked = unranked_.data() + unrankedDone;
    }
    for (size_t i = 0; i < count; ++i) {
        const Material* mat = r.sharedMaterial(i);
        if (!mat) mat = &fallbackMaterial();
        const CullingIndex::Entry::Slot& slot = e.slots[i];
        if (slot.material != mat || slot.texture != mat->mainTexture.get() || slot.shader != &mat->shader() ||
            slot.batchGeneration != index.batchGeneration())
            resolve(e, i, *mat, index);
    }
    e.drawnChanges = drawnChanges_;
}

void DrawList::resolve(CullingIndex::Entry& e, size_t i, const Material& mat, CullingIndex& index) {
    const Submesh& range = e.mesh->submeshes[std::min(i, e.mesh->submeshes.size() - 1)];
    const Texture* texture = mat.mainTexture.get();
    const Shader* shader = &mat.shader();
    e.slots[i] = {&mat,
                  texture,
                  shader,
                  index.batchOf({e.mesh, range, texture, shader, e.deformed ? e.renderer : nullptr}),
                  index.batchGeneration(),
                  shader->transparent};
}

[[gnu::always_inline]] inline void DrawList::fill(Instance& inst, const Pending& p) {
    const Material& m = *p.material;
    const Material::Surface& s = m.surface();
    inst.model = p.entry->model;
    inst.color = s.color;
    inst.uvTransform = {m.mainTextureOffset, m.mainTextureScale};
    inst.surface = {s.metallic, s.glossiness, s.worldScale, 0};
    inst.lights = placesOfLights(*p.entry);
}

std::array<std::uint8_t, kMaxLightsPerRenderer> DrawList::placesOfLights(CullingIndex::Entry& e) const {
    if (e.lightPlacesStamp == namingStamp_) return e.lightPlaces;
    // The strongest half are lit per pixel, the rest per vertex.
    const int perPixel = (e.lightCount + 1) / 2;
    std::array<std::uint8_t, kMaxLightsPerRenderer> places;
    places.fill(kNoLight);
    int pixel = 0, vertex = kMaxLightsPerRenderer / 2;
    for (int j = 0; j < e.lightCount; ++j) {
        const std::uint8_t place = lightPlace_[e.lights[static_cast<size_t>(j)]];
        if (place != kNoLight) places[static_cast<size_t>(j < perPixel ? pixel++ : vertex++)] = place;
    }
    e.lightPlaces = places;
    e.lightPlacesStamp = namingStamp_;
    return places;
}

void DrawList::groupOpaque(RenderWorld& world) {
    // Batches in the order of their nearest surface, each near to far (see sortPending).
    constexpr std::uint32_t kUnplaced = ~0u;
    const CullingIndex& index = world.cullingIndex();
    batchPlace_.assign(index.batchCount(), kUnplaced);
    batchFill_.clear();
    std::uint64_t* const order = opaqueOrder_.data();
    Pending* const pending = pendingOpaque_.data();
    for (size_t rank = 0; rank < opaqueCount_; ++rank) {
        std::uint32_t& batch = pending[order[rank] & 0xffffffffu].batch;
        const std::uint32_t key = batch;
        if (batchPlace_[key] == kUnplaced) {
            batchPlace_[key] = static_cast<std::uint32_t>(opaque.size());
            const CullingIndex::BatchKey& k = index.batchKey(key);
            opaque.push_back({k.mesh, k.range, k.texture, k.shader, k.deformed, {}});
            batchFill_.push_back(0);
        }
        batch = batchPlace_[key];  // from here on, the surface's place among the batches
        ++batchFill_[batch];
    }
    std::uint32_t start = 0;
    for (size_t b = 0; b < opaque.size(); ++b) {
        std::uint32_t count = batchFill_[b];
        opaque[b].instances = {instances_.data() + start, count};
        batchFill_[b] = start;
        start += count;
    }
    // Fetched ahead as in rebuild: the last surface stands in for those past the end.
    if (opaqueCount_ > 0) std::fill_n(order + opaqueCount_, kAhead, order[opaqueCount_ - 1]);
    for (size_t rank = 0; rank < opaqueCount_; ++rank) {
        const Pending& ahead = pending[order[rank + kAhead] & 0xffffffffu];
        prefetch(&ahead.entry->model);
        __builtin_prefetch(&ahead.material->mainTextureOffset);
        __builtin_prefetch(&ahead.material->surface());
        const Pending& p = pending[order[rank] & 0xffffffffu];
        fill(instances_[batchFill_[p.batch]++], p);
        p.slot->depthRank = static_cast<std::uint32_t>(rank);
        p.slot->depthRankBuild = build_;
    }
    byLastRank_.resize(opaqueCount_, kNoKey);
}

void DrawList::orderBlended(RenderWorld& world) {
    size_t at = opaqueCount_;
    for (std::uint64_t o : blendedOrder_) {
        const Pending& p = pendingBlended_[o & 0xffffffffu];
        Instance& dst = instances_[at++];
        fill(dst, p);
        const CullingIndex::BatchKey& k = world.cullingIndex().batchKey(p.batch);
        blended.push_back({{k.mesh, k.range, k.texture, k.shader, k.deformed, {&dst, 1}}, p.distance});
    }
}

}  // namespace platform::render
