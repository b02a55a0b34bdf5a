#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/culling_index.hpp"
#include "platform/render/environment.hpp"
#include "platform/scene/system.hpp"
#include "platform/scene/world.hpp"

namespace platform::render {

class Renderer;
class Camera;
class Light;
class LineRenderer;
class Outline;
class ParticleSystem;

// A coloured line for debug views (the nav mesh), in world space.
struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color{0, 1, 0.4f, 1};
};

// The drawing state of one world: what is live to draw (renderers, cameras, lights, lines,
// outlines, particle effects on active objects, enabled), the environment, and the quality
// settings. Headless runs keep all of it, so tests read what a window would show.
class RenderWorld : public System {
public:
    explicit RenderWorld(World& world) : world_(world) {}

    Environment& environment() { return environment_; }

    // 0 low, 1 high (the two levels the game offers; others are clamped).
    int qualityLevel() const { return qualityLevel_; }
    void setQualityLevel(int level);
    int vSyncCount = 1;        // 0: off
    int targetFrameRate = -1;  // -1: as fast as vertical sync allows

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
    const std::vector<Outline*>& outlines() const { return outlines_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    // Enabled cameras on active objects, lowest depth first (drawn in this order). The list is
    // kept here and rewritten by the next call.
    const std::vector<Camera*>& camerasInDrawOrder() const;
    // The cameras whose pictures can be seen: from the last one that clears the whole screen (to
    // the sky or a colour) on, since it paints over everything drawn before it. Kept and
    // rewritten like camerasInDrawOrder, in a list of its own.
    const std::vector<Camera*>& camerasSeen() const;

    // The live renderers' boxes, kept for culling (see CullingIndex).
    CullingIndex& cullingIndex() { return culling_; }
    // Changes whenever a light is switched on or off, moves or changes, or the quality level
    // changes: what each renderer keeps of the lights reaching it is then found again. No two
    // worlds' epochs are the same number (never 0).
    std::uint32_t lightsEpoch();
    // How many lights one renderer is lit by at the current quality level.
    int lightsPerRenderer() const { return qualityLevel_ == 0 ? 4 : kMaxLightsPerRenderer; }

    // Debug views by name ("navmesh"): the facility that owns the data fills them in.
    void setDebugLines(const std::string& view, std::vector<DebugLine> lines) { debugLines_[view] = std::move(lines); }
    const std::vector<DebugLine>* debugLines(const std::string& view) const;

    void animate(World&, float dt) override;
    void sceneUnloaded(World&) override;

    // Live lists, kept by the components themselves as they go live and dead.
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(Camera& c) { cameras_.push_back(&c); }
    void remove(Camera& c) { std::erase(cameras_, &c); }
    void add(Light& l) { lights_.push_back(&l); }
    void remove(Light& l) { std::erase(lights_, &l); }
    void add(LineRenderer& l) { lines_.push_back(&l); }
    void remove(LineRenderer& l) { std::erase(lines_, &l); }
    void add(Outline& o) { outlines_.push_back(&o); }
    void remove(Outline& o) { std::erase(outlines_, &o); }
    void add(ParticleSystem& p) { particles_.push_back(&p); }
    void remove(ParticleSystem& p) { std::erase(particles_, &p); }

private:
    World& world_;
    Environment environment_;
    int qualityLevel_ = 1;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    mutable std::vector<Camera*> inDrawOrder_, seen_;  // rewritten on every call, so no frame allocates
    std::vector<Light*> lights_;
    std::vector<LineRenderer*> lines_;
    std::vector<Outline*> outlines_;
    std::vector<ParticleSystem*> particles_;
    std::map<std::string, std::vector<DebugLine>> debugLines_;
    CullingIndex culling_;
    // What the lights were when the epoch was last checked.
    struct LightState {
        const Light* light;
        unsigned version;
        int type;
        Color color;
        float intensity, range, spotAngle;
        bool operator==(const LightState&) const = default;
    };
    std::vector<LightState> lightStates_;
    int lightsQuality_ = -1;
    std::uint32_t lightsEpoch_ = 1;
};

}  // namespace platform::render
