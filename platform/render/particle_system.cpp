/*
 * Simulates one effect's particles on the CPU. play() starts a cycle, and step() then ages, moves
 * and drops the live particles before it adds new ones through emit(). RenderWorld::animate drives
 * step() for the systems that onEnable() has listed, while object activation decides playing, so
 * being listed and playing are separate states. Births draw from one generator, so changing the
 * number or order of draws changes a repeated run.
 */
#include "platform/render/particle_system.hpp"

#include <cmath>

#include "platform/render/render_world.hpp"
#include "platform/scene/describe.hpp"

namespace platform::render {

float ParticleSystem::between(const Vec2& range) {
    float t = std::uniform_real_distribution<float>(0, 1)(rng_);
    return range.x + (range.y - range.x) * t;
}

void ParticleSystem::play() {
    // Seeded on the first play only: a later play() continues the random sequence, and a
    // randomSeed changed after that has no effect.
    if (!seeded_) {
        rng_.seed(static_cast<std::uint32_t>(randomSeed));
        seeded_ = true;
    }
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Births beyond maxParticles are dropped, not postponed, since step() has already taken them off
// the debt.
void ParticleSystem::emit(int count) {
    Vec3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir;
        // Draws from the cube until the point falls inside the unit ball, which favours no
        // direction. Points almost at the centre are refused because normalizing them would divide
        // by nearly zero.
        do {
            dir = {between({-1, 1}), between({-1, 1}), between({-1, 1})};
        } while (glm::dot(dir, dir) > 1 || glm::dot(dir, dir) < 1e-6f);
        Vec3 unit = glm::normalize(dir);
        float lifetime = between(startLifetime);
        particles_.push_back({origin + dir * shapeRadius, unit * between(startSpeed), between(startSize), 0, lifetime});
    }
}

Color ParticleSystem::colorOf(const Particle& p) const {
    Color c = startColor;
    // At age 1 of a lifetime of 4, 0.75 of the start alpha is left. The test avoids 0 / 0 for a
    // particle born with no lifetime.
    if (p.lifetime > 0) c.a *= math::clamp01(1 - p.age / p.lifetime);
    return c;
}

void ParticleSystem::step(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    // Only time within the duration emits: from 4.75 with dt 0.5 and duration 5, 0.25 s count. The
    // max below covers a duration lowered under the current time.
    float emitting = std::min(time_, duration) - before;
    emitDebt_ += rateOverTime * std::max(0.0f, emitting);
    // The fraction carries over: at rate 10, a 0.25 s step owes 2.5, emits 2 and keeps 0.5, so the
    // next one emits 3.
    int whole = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(whole);
    emit(whole);
    if (time_ >= duration) {
        // A zero duration ends here even when looping, as fmod by 0 would make time_ NaN.
        if (looping && duration > 0) {
            time_ = std::fmod(time_, duration);
            emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::onObjectActivated() {
    if (playOnAwake && enabled()) play();
}

void ParticleSystem::onObjectDeactivated() {
    stop();
    clear();
}

void ParticleSystem::onEnable() {
    world().system<RenderWorld>().add(*this);
}

void ParticleSystem::onDisable() {
    world().system<RenderWorld>().remove(*this);
}

// Particles are kept in memory up to `maxParticles`; more than this is no effect a phone can draw.
constexpr int kMostParticles = 100000;

std::optional<Component::FieldProblem> ParticleSystem::checkFields() const {
    if (maxParticles < 0 || maxParticles > kMostParticles)
        return FieldProblem{"maxParticles", "must be from 0 to " + std::to_string(kMostParticles)};
    if (burstCount < 0 || burstCount > kMostParticles)
        return FieldProblem{"burstCount", "must be from 0 to " + std::to_string(kMostParticles)};
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(rateOverTime >= 0 && rateOverTime <= kMostParticles))
        return FieldProblem{"rateOverTime", "must be from 0 to " + std::to_string(kMostParticles) + " a second"};
    if (!(duration >= 0)) return FieldProblem{"duration", "must be 0 or more"};
    return std::nullopt;
}

FIVEDAYS_DESCRIBE(ParticleSystem, Component) {
    d.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("texture", &ParticleSystem::texture)
        .field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace platform::render
