#include "platform/render/draw_list.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/render/camera.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"

namespace platform::render {

namespace {

using BatchKey = std::tuple<const Mesh*, std::uint32_t, const Texture*, const Shader*, const Renderer*>;

Instance instanceOf(const Mat4& model, const Material& m) {
    Color c = m.color();
    return {model, {c.r, c.g, c.b, c.a}, {m.mainTextureOffset, m.mainTextureScale},
            {m.getFloat("_Metallic"), m.hasFloat("_Glossiness") ? m.getFloat("_Glossiness") : 0.5f, m.getFloat("_WorldScale"), 0}};
}

const Renderer* deformation(const Renderer& r) {
    auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(&r);
    return skin && skin->hasDeformation() ? skin : nullptr;
}

}  // namespace

DrawList DrawList::build(const RenderWorld& world, const Camera& camera, float aspect) {
    DrawList out;
    Vec3 eye = camera.transform().position();
    Frustum frustum(camera.projectionMatrix(aspect) * camera.viewMatrix());
    std::map<BatchKey, size_t> batchIndex;
    std::vector<std::vector<float>> nearness;  // per opaque batch, the distance of each instance
    static const Material fallback;
    for (const Renderer* r : world.renderers()) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4& model = r->transform().localToWorld();
        Bounds box = mesh->bounds.transformed(model);
        if (!frustum.intersects(box)) {
            ++out.culledRenderers;
            continue;
        }
        ++out.visibleRenderers;
        size_t slots = std::max<size_t>(1, r->materialCount());
        const Renderer* deformed = deformation(*r);
        for (size_t i = 0; i < slots; ++i) {
            const Material* mat = r->sharedMaterial(i);
            if (!mat) mat = &fallback;
            const Submesh& range = mesh->submeshes[std::min(i, mesh->submeshes.size() - 1)];
            Instance inst = instanceOf(model, *mat);
            Batch key{mesh, range, mat->mainTexture.get(), &mat->shader(), deformed, {}};
            if (mat->transparent()) {
                key.instances.push_back(inst);
                float d = glm::length(box.center() - eye);
                out.blended.push_back({std::move(key), d});
                continue;
            }
            BatchKey k{mesh, range.firstIndex, key.texture, key.shader, deformed};
            auto [it, inserted] = batchIndex.emplace(k, out.opaque.size());
            if (inserted) {
                out.opaque.push_back(std::move(key));
                nearness.emplace_back();
            }
            out.opaque[it->second].instances.push_back(inst);
            nearness[it->second].push_back(glm::length(box.center() - eye));
        }
    }
    // Opaque surfaces near to far, within and across batches, so the depth test spares the
    // shading of what nearer walls hide (what costs most on a software rasteriser or a phone).
    std::vector<float> batchNearest(out.opaque.size());
    for (size_t b = 0; b < out.opaque.size(); ++b) {
        auto& instances = out.opaque[b].instances;
        const auto& d = nearness[b];
        std::vector<size_t> order(instances.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return d[x] < d[y]; });
        std::vector<Instance> sorted;
        sorted.reserve(instances.size());
        for (size_t i : order) sorted.push_back(instances[i]);
        instances = std::move(sorted);
        batchNearest[b] = d[order.front()];
    }
    std::vector<size_t> batchOrder(out.opaque.size());
    for (size_t i = 0; i < batchOrder.size(); ++i) batchOrder[i] = i;
    std::sort(batchOrder.begin(), batchOrder.end(), [&](size_t x, size_t y) { return batchNearest[x] < batchNearest[y]; });
    std::vector<Batch> opaque;
    opaque.reserve(out.opaque.size());
    for (size_t i : batchOrder) opaque.push_back(std::move(out.opaque[i]));
    out.opaque = std::move(opaque);

    std::stable_sort(out.blended.begin(), out.blended.end(),
                     [](const BlendedItem& a, const BlendedItem& b) { return a.distance > b.distance; });
    return out;
}

}  // namespace platform::render
