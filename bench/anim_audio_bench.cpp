// Costs of the clip players and of sound: a frame of many playing clips, a cross-fading crowd,
// one device buffer of many voices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "bench/allocation_count.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

// A walk cycle on an enemy: a looping clip moving the root and turning two limbs.
std::shared_ptr<const anim::AnimationClip> walkCycle(const char* name) {
    auto j = nlohmann::json::parse(R"({"length": 1, "wrapMode": "loop", "tracks": [
        {"position": [[0, 0, 0, 0], [0.5, 0, 0.05, 0], [1, 0, 0, 0]]},
        {"path": "LegL", "rotation": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]},
        {"path": "LegR", "rotation": [[0, -30, 0, 0], [0.5, 30, 0, 0], [1, -30, 0, 0]]}],
        "events": [{"time": 0.25, "method": "none"}, {"time": 0.75, "method": "none"}]})");
    return std::make_shared<const anim::AnimationClip>(anim::AnimationClip::fromJson(j, name));
}

anim::Animation& walker(World& world) {
    GameObject& body = world.createObject("enemy");
    world.createObject("LegL", &body.transform());
    world.createObject("LegR", &body.transform());
    auto& a = body.addComponent<anim::Animation>();
    a.addClip(walkCycle("Walk"));
    a.addClip(walkCycle("idle"));
    return a;
}

void BM_FrameOf1000WalkingClips(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) walker(world).play("Walk");
    for (auto _ : state) world.frame(1 / 60.0f);
}
BENCHMARK(BM_FrameOf1000WalkingClips);

// Every player blends two clips all the time (a cross-fade restarted every half second).
void BM_FrameOf1000CrossFades(benchmark::State& state) {
    World world;
    std::vector<anim::Animation*> all;
    for (int i = 0; i < 1000; ++i) all.push_back(&walker(world));
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            for (auto* a : all) a->crossFade(frame % 60 == 1 ? "Walk" : "idle", 0.5f);
        world.frame(1 / 60.0f);
    }
}
BENCHMARK(BM_FrameOf1000CrossFades);

// What the sound card's thread does per buffer: 1024 frames at 48 kHz from N 22 kHz voices.
void BM_MixOneDeviceBuffer(benchmark::State& state) {
    World world;
    auto clip = audio::AudioClip::fromSamples("hum", 22050, 1, std::vector<float>(22050 * 10, 0.1f));
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = world.createObject("speaker").addComponent<audio::AudioSource>();
        s.clip = {"hum", clip};
        s.loop = true;
        s.play();
    }
    world.frame(1 / 60.0f);
    auto& sound = world.system<audio::AudioSystem>();
    if (sound.voices().size() != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("every speaker should be playing");
        return;
    }
    std::vector<float> buffer(2048);
    auto& mixer = sound.mixer();
    const size_t allocationsBefore = bench::allocationsSoFar();
    for (auto _ : state) {
        mixer.mix(buffer.data(), 1024, 48000);
        benchmark::DoNotOptimize(buffer.data());
    }
    if (bench::allocationsSoFar() != allocationsBefore)
        state.SkipWithError("the audio callback should allocate nothing");
    // Each voice adds 0.1 to every sample (kept within -1..1 at the end).
    if (std::abs(buffer[0] - std::min(1.0f, 0.1f * static_cast<float>(state.range(0)))) > 1e-3f)
        state.SkipWithError("the buffer should hold every voice");
    state.counters["voices"] = static_cast<double>(state.range(0));
    state.counters["per_voice"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

}  // namespace
