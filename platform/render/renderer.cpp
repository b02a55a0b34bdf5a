/*
 * Connects renderers to what they draw: materials by slot, a mesh, and the world box used for
 * culling. Scene data fills the slots and mesh references through the codecs at the end, and
 * enabling a renderer lists it in RenderWorld. Changes to slots and references are counted as they
 * happen, so new code should change them through their own operators and methods.
 */
#include "platform/render/renderer.hpp"

#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/render/render_world.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/state_hash.hpp"

namespace platform::render {

// An empty slot still adds its two flags. Of the material itself only the main colour counts, so
// other differences don't show in the hash.
void hashState(StateHasher& h, const MaterialSlot& slot) {
    const Material* m = slot.get();
    h.integer(m != nullptr);
    h.integer(slot.ownsCopy());
    if (!m) return;
    const Color c = m->color();
    for (float v : {c.r, c.g, c.b, c.a}) h.number(v);
}

namespace {
std::atomic<std::uint64_t> changesToWhichMesh{1};
}  // namespace

std::uint64_t meshChanges() {
    // Relaxed order keeps the count itself exact but orders no other memory: a new count seen on
    // another thread doesn't prove that the new mesh is visible there.
    return changesToWhichMesh.load(std::memory_order_relaxed);
}

void noteMeshChange() {
    changesToWhichMesh.fetch_add(1, std::memory_order_relaxed);
}

// A mesh assigned at run time as a shared pointer keeps the old name, so it leaves the hash as it
// was.
void hashState(StateHasher& h, const MeshRef& mesh) {
    h.text(mesh.name());
}

// An empty slot gets a default Material. Only the call that makes the copy notes a drawn change
// here. share() or an assignment drops the copy, so don't keep the returned reference across them.
Material& MaterialSlot::writable() {
    if (!own_) {
        own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
        shared_.reset();
        noteDrawnChange();
    }
    return *own_;
}

Material& Renderer::material(size_t index) {
    // Asking for index 2 on a renderer without slots also makes empty slots 0 and 1. Growth may
    // reallocate, and slots are then copied, not moved: an own copy becomes the new slot's shared
    // material and is copied again on the next write. Fetch earlier Material references again
    // afterwards.
    if (index >= materials_.size()) materials_.resize(index + 1);
    return materials_[index].writable();
}

void Renderer::setSharedMaterial(std::shared_ptr<const Material> m, size_t index) {
    if (index >= materials_.size()) materials_.resize(index + 1);
    materials_[index].share(std::move(m));
}

Bounds Renderer::worldBounds() const {
    const Mesh* m = mesh();
    // Without a mesh the box has no size and sits at the object's position.
    if (!m) return {transform().position(), transform().position()};
    return m->bounds.transformed(transform().localToWorld());
}

void Renderer::onEnable() {
    world().system<RenderWorld>().add(*this);
}

void Renderer::onDisable() {
    world().system<RenderWorld>().remove(*this);
}

const Mesh* MeshRenderer::mesh() const {
    // Asked for every renderer in view each frame: one liveness check on the common path.
    const MeshFilter* filter = filter_.get();
    // Looked up again when the cached filter has died or none was found yet, so an object without
    // a MeshFilter pays for the search on each call.
    if (!filter) {
        filter_ = getComponent<MeshFilter>();
        filter = filter_.get();
    }
    return filter ? filter->mesh.get() : nullptr;
}

Renderer::MeshSource MeshRenderer::meshSource() const {
    // Calling mesh() first also refreshes filter_, so the handle read below is live. The returned
    // pointer leads into that filter and is good only as long as its life.
    if (!mesh()) return {};
    const MeshFilter* filter = filter_.get();
    return {&filter->mesh, filter->life()};
}

int SkinnedMeshRenderer::blendShapeIndex(std::string_view shapeName) const {
    return sharedMesh ? sharedMesh->blendShapeIndex(shapeName) : -1;
}

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
    return blendShapeWeights[static_cast<size_t>(index)];
}

// Setting index 2 on an empty list leaves {0, 0, weight}. The weight isn't clamped, and the
// version rises even if the value is the same. Writing blendShapeWeights directly leaves the
// version alone.
void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || !sharedMesh || index >= sharedMesh->blendShapeCount()) return;
    if (blendShapeWeights.size() <= static_cast<size_t>(index))
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
    ++deformationVersion_;
}

bool SkinnedMeshRenderer::hasDeformation() const {
    if (!sharedMesh || sharedMesh->blendShapes.empty()) return false;
    for (float w : blendShapeWeights)
        if (w != 0) return true;
    return false;
}

FIVEDAYS_DESCRIBE_BASE(Renderer, Component) {
    d.field("materials", Renderer::materialsField());
}

FIVEDAYS_DESCRIBE(MeshFilter, Component) {
    d.field("mesh", &MeshFilter::mesh);
}
FIVEDAYS_DESCRIBE(MeshRenderer, Renderer) {}
FIVEDAYS_DESCRIBE(SkinnedMeshRenderer, Renderer) {
    d.field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

}  // namespace platform::render

namespace platform {

void FieldCodec<render::MeshRef>::read(render::MeshRef& mesh, const nlohmann::json& j, LoadContext& ctx) {
    AssetRef<render::Mesh> ref;
    FieldCodec<AssetRef<render::Mesh>>::read(ref, j, ctx);
    // Read into a plain reference first, so that the assignment notes the mesh change.
    mesh = std::move(ref);
}

void FieldCodec<render::MaterialSlot>::read(render::MaterialSlot& slot, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        auto name = j.get<std::string>();
        std::shared_ptr<const render::Material> m;
        try {
            m = ctx.assets->get<render::Material>(name);
        } catch (const std::exception& e) {
            ctx.fail("material '" + name + "': " + e.what());
        }
        if (!m) ctx.fail("unknown material '" + name + "' (no assets/materials/" + name + ".json)");
        slot.share(std::move(m));
    } else if (j.is_object()) {
        try {
            // Each inline object makes a new material, so two slots with identical properties
            // don't share one.
            slot.share(std::make_shared<const render::Material>(render::Material::fromJson(j, *ctx.assets)));
        } catch (const std::exception& e) {
            ctx.fail(e.what());
        }
    } else {
        // Here name is the codec's own description of the expected value; the asset name above is
        // local to its branch.
        detail::wrongType(ctx, name, j);
    }
}

}  // namespace platform
