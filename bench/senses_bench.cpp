// What the old enemies' senses cost in the game scene: both eyes, each casting its three lines a
// frame (six line casts), with the player in view of one of them; and twenty noise makers landing
// on the same floor at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "enemies/noisemakers.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/transform.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.0f;

// The game scene once the first day has handed the player over (the enemies are out by then).
struct House {
    MemorySettings store;
    World world{World::Options{FIVEDAYS_DEFAULT_ASSETS, &store}};
    House() {
        store.setInt(fivedays::keys::introOnOff, 1);
        world.loadSceneNow("Scene");
        for (int i = 0; i < 17 * 60; ++i) world.frame(kFrame);
    }
};

void BM_BothEyesInTheGameScene(benchmark::State& state) {
    House house;
    World& world = house.world;
    GameObject* krollaEyes = world.find("KrollaEyes");
    GameObject* granpaEyes = world.find("GranpaEyes");
    if (!krollaEyes || !granpaEyes) {
        state.SkipWithError("an enemy's eye is not out in the house");
        return;
    }
    auto* krollaEye = &krollaEyes->require<fivedays::EnemyEye>();
    auto* granpaEye = &granpaEyes->require<fivedays::EnemyEyeGranpa>();
    world.find("Level/House/Cellar/Doors/cellardoor1/CellarDoor")->setTag("innerdoorclosed");
    // The old woman in the hall looking south at the player; the old man wherever the scene has him.
    GameObject& krolla = *world.find("KrollaParent");
    krolla.transform().setPosition({0, 0, -2});
    krolla.transform().setEulerAngles({0, 180, 0});
    world.find("Player")->transform().setPosition({0, 1.25f, -12});
    for (int i = 0; i < 3; ++i) world.frame(kFrame);  // the colliders follow at the next physics steps
    for (auto _ : state) {
        krollaEye->update();
        granpaEye->update();
    }
    if (!krolla.require<fivedays::EnemyAIKrolla>().seePlayer)
        state.SkipWithError("the old woman does not see the player");
    int cast = 0;
    for (auto* eye : {static_cast<fivedays::EnemySight*>(krollaEye), static_cast<fivedays::EnemySight*>(granpaEye)})
        for (const auto& line : eye->lastLines()) cast += line.result != fivedays::EnemySight::LineResult::NotCast;
    state.counters["line_casts"] = cast;
}
BENCHMARK(BM_BothEyesInTheGameScene);

// Twenty vases over the hall floor, dropped together. Each run times, by the clock, the frames in
// which they make their noises (flags, sounds, markers replaced by name, closing steps started),
// and, for comparison, the frame just before the first one lands.
void BM_TwentyNoiseMakersLandingAtOnce(benchmark::State& state) {
    House house;
    World& world = house.world;
    GameObject& vase = *world.find("NoiseSources/HallVase");
    double quietFrame = 0;
    int landingFrames = 0;
    for (auto _ : state) {
        std::vector<fivedays::NoiseMaker*> noises;
        std::vector<GameObject*> things;
        for (int i = 0; i < 20; ++i) {
            const Vec3 at{1.0f + static_cast<float>(i % 5) * 1.5f, 2.0f, -16.0f + static_cast<float>(i / 5) * 1.5f};
            things.push_back(&world.instantiate(vase, at));
            noises.push_back(things.back()->getComponentInChildren<fivedays::NoiseMaker>());
        }
        auto heard = [&] { return std::count_if(noises.begin(), noises.end(), [](auto* n) { return n->fired; }); };
        double landing = 0, previous = 0;
        landingFrames = 0;
        for (int frame = 0; frame < 180 && heard() < 20; ++frame) {
            const long before = heard();
            const auto t0 = std::chrono::steady_clock::now();
            world.frame(kFrame);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (heard() > before) {
                if (landingFrames == 0) quietFrame = previous;
                landing += took;
                ++landingFrames;
            }
            previous = took;
        }
        if (heard() < 20) state.SkipWithError("not every vase made its noise");
        state.SetIterationTime(landing);
        for (GameObject* t : things) world.destroy(*t);
        world.frame(kFrame);
    }
    state.counters["landing_frames"] = landingFrames;
    state.counters["quiet_frame_us"] = quietFrame * 1e6;
}
BENCHMARK(BM_TwentyNoiseMakersLandingAtOnce)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
