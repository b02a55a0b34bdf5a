#pragma once
#include <memory>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/field_codec_fwd.hpp"

namespace platform::render {

// One material slot of a renderer. It starts out sharing a material (an asset, or the inline one
// the scene wrote); the first write through the renderer gives the slot its own copy, so other
// renderers sharing the material are unaffected. A copied slot (instantiate) shares what the
// original showed and copies again on its first write. Whatever changes what a slot shows, or
// how many slots a renderer has, is noted as a drawn change (see drawnChanges).
class MaterialSlot {
public:
    MaterialSlot() { noteDrawnChange(); }
    explicit MaterialSlot(std::shared_ptr<const Material> shared) : shared_(std::move(shared)) { noteDrawnChange(); }
    MaterialSlot(const MaterialSlot& o) : shared_(o.current()) { noteDrawnChange(); }
    MaterialSlot& operator=(const MaterialSlot& o) {
        if (this != &o) {
            shared_ = o.current();
            own_.reset();
            noteDrawnChange();
        }
        return *this;
    }
    ~MaterialSlot() { noteDrawnChange(); }

    const Material* get() const { return own_ ? own_.get() : shared_.get(); }
    std::shared_ptr<const Material> current() const { return own_ ? own_ : shared_; }
    // The slot's own copy, made on first use.
    Material& writable();
    void share(std::shared_ptr<const Material> m) {
        shared_ = std::move(m);
        own_.reset();
        noteDrawnChange();
    }
    bool ownsCopy() const { return own_ != nullptr; }

private:
    std::shared_ptr<const Material> shared_;
    std::shared_ptr<Material> own_;
};

}  // namespace platform::render

namespace platform::render {

// Counts the changes to which mesh a renderer draws: a mesh reference made, assigned or gone
// (see MeshRef). Culling looks for renderers that show another mesh only after it has moved.
std::uint64_t meshChanges();
void noteMeshChange();

// A mesh reference (a MeshFilter's, a skinned renderer's), read like the asset reference it
// holds; whatever changes it is a noted mesh change.
class MeshRef {
public:
    MeshRef() { noteMeshChange(); }
    MeshRef(const MeshRef& o) : ref_(o.ref_) { noteMeshChange(); }
    MeshRef& operator=(const MeshRef& o) { return *this = o.ref_; }
    MeshRef& operator=(AssetRef<Mesh> ref) {
        ref_ = std::move(ref);
        noteMeshChange();
        return *this;
    }
    // Another mesh under the same name (one made at run time).
    MeshRef& operator=(std::shared_ptr<const Mesh> mesh) {
        ref_.asset = std::move(mesh);
        noteMeshChange();
        return *this;
    }
    ~MeshRef() { noteMeshChange(); }

    const Mesh* get() const { return ref_.get(); }
    const Mesh* operator->() const { return ref_.get(); }
    const Mesh& operator*() const { return *ref_; }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    const std::string& name() const { return ref_.name; }

private:
    AssetRef<Mesh> ref_;
};

}  // namespace platform::render

namespace platform {
class StateHasher;
namespace render {
// A slot counts in a state hash by what it shows: its main colour, and whether it is its own copy.
void hashState(StateHasher& h, const MaterialSlot& slot);
// A mesh reference counts by its asset's name.
void hashState(StateHasher& h, const MeshRef& mesh);
}  // namespace render
}  // namespace platform

namespace platform::render {

// What renderers have in common: the enabled flag (the component's), materials by index and the
// world box the camera culls against.
class Renderer : public Component {
public:
    // The first material, or material `index`, as this renderer's own copy (made on first write).
    Material& material(size_t index = 0);
    // What the renderer shows now, shared or own; null when the slot is empty.
    const Material* sharedMaterial(size_t index = 0) const {
        return index < materials_.size() ? materials_[index].get() : nullptr;
    }
    void setSharedMaterial(std::shared_ptr<const Material> m, size_t index = 0);
    size_t materialCount() const { return materials_.size(); }
    // The slots as scene data names them ("materials"), for the component's description.
    static constexpr std::vector<MaterialSlot> Renderer::*materialsField() { return &Renderer::materials_; }

    // The mesh drawn (null: nothing to draw).
    virtual const Mesh* mesh() const = 0;
    // True while the drawn vertices differ from the mesh's own (blend shapes at work).
    virtual bool deformsMesh() const { return false; }
    // Whether this kind of renderer can ever deform its mesh.
    virtual bool mayDeform() const { return false; }
    // Where mesh() reads the mesh from, and the life of the component holding that reference,
    // so that culling can read it without asking; none when there is no mesh.
    struct MeshSource {
        const MeshRef* ref = nullptr;
        std::shared_ptr<Life> life;
    };
    virtual MeshSource meshSource() const = 0;
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;
    // Changed only slot by slot (see MaterialSlot), so that every change is a noted drawn change.
    std::vector<MaterialSlot> materials_;
    size_t listIndex_ = 0;
    std::uint32_t cullingSlot_ = 0;  // this renderer's entry in the world's culling index
};

// Which mesh an object shows ("Cube", ..., or a file under assets/meshes/).
class MeshFilter : public Component {
public:
    MeshRef mesh;
};

// Draws its object's MeshFilter mesh.
class MeshRenderer : public Renderer {
public:
    const Mesh* mesh() const override;
    MeshSource meshSource() const override;

private:
    mutable Handle<MeshFilter> filter_;
};

// A mesh of its own with blend-shape weights (0..100, by index; look the index up by name). No
// bones: the game moves skinned bodies by their transforms and clips.
class SkinnedMeshRenderer : public Renderer {
public:
    MeshRef sharedMesh;
    std::vector<float> blendShapeWeights;

    const Mesh* mesh() const override { return sharedMesh.get(); }
    MeshSource meshSource() const override { return {&sharedMesh, life()}; }
    int blendShapeIndex(std::string_view shapeName) const;  // -1 when absent
    float blendShapeWeight(int index) const;                // 0 for an unknown index
    void setBlendShapeWeight(int index, float weight);      // ignored for an unknown index
    bool hasDeformation() const;
    bool deformsMesh() const override { return hasDeformation(); }
    bool mayDeform() const override { return true; }
    // Bumped by weight changes, so the drawing side re-deforms only when needed.
    unsigned deformationVersion() const { return deformationVersion_; }

private:
    unsigned deformationVersion_ = 0;
};

}  // namespace platform::render

namespace platform {

// A slot in scene data: an asset name ("Wall") or an inline material ({"color": [1, 0, 0]}).
template <>
struct FieldCodec<render::MeshRef> {
    static constexpr const char* name = "asset name";
    static void read(render::MeshRef& mesh, const nlohmann::json& j, LoadContext& ctx);
    static void remap(render::MeshRef&, const Remap&) {}
};

template <>
struct FieldCodec<render::MaterialSlot> {
    static constexpr const char* name = "material (asset name or inline properties)";
    static void read(render::MaterialSlot& slot, const nlohmann::json& j, LoadContext& ctx);
    static void remap(render::MaterialSlot&, const Remap&) {}
};

}  // namespace platform
