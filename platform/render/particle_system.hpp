#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::render {

// A simple billboard effect: particles born at the object (in a sphere of `shapeRadius`), flying
// outward at the start speed, pulled by gravity, fading out over their lifetime. Plays by itself
// when its object is activated (with playOnAwake) and stops when deactivated. Runs in scaled
// game time with its own seeded generator, so a run repeats exactly.
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{5, 5};  // min, max seconds
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    float rateOverTime = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 1000;
    std::optional<FieldProblem> checkFields() const override;
    float shapeRadius = 0;
    AssetRef<Texture> texture;  // none: soft round dots
    int randomSeed = 1;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float size;
        float age;
        float lifetime;
    };

    void play();
    void stop();  // stops emitting; live particles run out
    void clear();
    bool isPlaying() const { return playing_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    // The largest lifetime a new particle can get (what an effect waits for beyond its duration).
    float maxStartLifetime() const { return std::max(startLifetime.x, startLifetime.y); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color colorOf(const Particle& p) const;

    void step(float dt);

    void onObjectActivated() override;
    void onObjectDeactivated() override;
    void onEnable() override;
    void onDisable() override;

private:
    void emit(int count);
    float between(const Vec2& range);

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool seeded_ = false;
};

}  // namespace platform::render
