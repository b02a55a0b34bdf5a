#include "platform/render/render_world.hpp"

#include <algorithm>
#include <atomic>

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/renderer.hpp"

namespace platform::render {

namespace {
// After the animation and audio systems: particles follow the objects clips have moved.
const bool registered = [] {
    registerSystem(FrameOrder::Render, [](World& w) { return std::make_unique<RenderWorld>(w); });
    return true;
}();
}  // namespace

void RenderWorld::setQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, 1);
}

namespace {
// Epochs are counted across every world, so one never stands for the lights of two.
std::uint32_t nextLightsEpoch() {
    static std::atomic<std::uint32_t> epochs{1};
    std::uint32_t e = ++epochs;
    return e != 0 ? e : ++epochs;
}

// Lowest depth first, equals in the order they went live. By insertion: a handful of cameras, and
// unlike std::stable_sort it needs no buffer.
void sortByDepth(std::vector<Camera*>& cameras) {
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}
}  // namespace

const std::vector<Camera*>& RenderWorld::camerasInDrawOrder() const {
    inDrawOrder_.assign(cameras_.begin(), cameras_.end());
    sortByDepth(inDrawOrder_);
    return inDrawOrder_;
}

const std::vector<Camera*>& RenderWorld::camerasSeen() const {
    seen_.assign(cameras_.begin(), cameras_.end());
    sortByDepth(seen_);
    auto clearsAll = [](const Camera* c) {
        return c->clearFlags == ClearFlags::Skybox || c->clearFlags == ClearFlags::SolidColor;
    };
    auto last = std::find_if(seen_.rbegin(), seen_.rend(), clearsAll);
    if (last != seen_.rend()) seen_.erase(seen_.begin(), std::prev(last.base()));
    return seen_;
}

std::uint32_t RenderWorld::lightsEpoch() {
    bool changed = lightStates_.size() != lights_.size() || lightsQuality_ != qualityLevel_;
    lightStates_.resize(lights_.size());
    for (size_t i = 0; i < lights_.size(); ++i) {
        const Light& l = *lights_[i];
        LightState now{
            &l, l.transform().version(), static_cast<int>(l.lightType), l.color, l.intensity, l.range, l.spotAngle};
        if (!(lightStates_[i] == now)) {
            lightStates_[i] = now;
            changed = true;
        }
    }
    lightsQuality_ = qualityLevel_;
    if (changed) lightsEpoch_ = nextLightsEpoch();
    return lightsEpoch_;
}

const std::vector<DebugLine>* RenderWorld::debugLines(const std::string& view) const {
    auto it = debugLines_.find(view);
    return it == debugLines_.end() ? nullptr : &it->second;
}

void RenderWorld::animate(World&, float dt) {
    // A step can stop an effect (its duration ran out), which never removes it from the list.
    for (ParticleSystem* p : particles_) p->step(dt);
}

void RenderWorld::sceneUnloaded(World&) {
    environment_ = Environment{};
    debugLines_.clear();
}

void RenderWorld::add(Renderer& r) {
    r.listIndex_ = renderers_.size();
    renderers_.push_back(&r);
    r.cullingSlot_ = culling_.add(r);
}

void RenderWorld::remove(Renderer& r) {
    if (r.listIndex_ >= renderers_.size() || renderers_[r.listIndex_] != &r) return;
    culling_.remove(r.cullingSlot_);
    renderers_[r.listIndex_] = renderers_.back();
    renderers_[r.listIndex_]->listIndex_ = r.listIndex_;
    renderers_.pop_back();
}

}  // namespace platform::render
