// What the old enemies' senses cost. Both eyes in the game scene, each casting its three lines a
// frame (six line casts), with the player in view of one of them; and twenty noise makers landing
// on the same floor at once (flags, sounds, markers replaced by name, closing steps started).
#include <benchmark/benchmark.h>

#include <vector>

#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/transform.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.0f;

void BM_BothEyesInTheGameScene(benchmark::State& state) {
    World world{World::Options{FIVEDAYS_DEFAULT_ASSETS}};
    world.loadSceneNow("Scene");
    world.frame(kFrame);
    auto* krollaEye = world.find("KrollaEyes")->getComponent<fivedays::EnemyEye>();
    auto* granpaEye = world.find("GranpaEyes")->getComponent<fivedays::EnemyEyeGranpa>();
    world.find("Level/House/Cellar/Doors/cellardoor1/CellarDoor")->setTag("innerdoorclosed");
    // The old woman in the hall looking south at the player; the old man wherever the scene has him.
    GameObject& krolla = *world.find("KrollaParent");
    krolla.transform().setPosition({0, 0, -2});
    krolla.transform().setEulerAngles({0, 180, 0});
    world.find("Player")->transform().setPosition({0, 1.25f, -12});
    world.frame(kFrame);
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

// Twenty bottles over the hall floor, dropped together: each run times the frames from the drop
// until every one of them has made its noise.
void BM_TwentyNoiseMakersLandingAtOnce(benchmark::State& state) {
    World world{World::Options{FIVEDAYS_DEFAULT_ASSETS}};
    world.loadSceneNow("Scene");
    world.frame(kFrame);
    GameObject& vase = *world.find("NoiseSources/HallVase");
    auto& krolla = world.find("KrollaParent")->require<fivedays::EnemyAIKrolla>();
    int framesToLand = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> things;
        for (int i = 0; i < 20; ++i) {
            Vec3 at{-6.0f + static_cast<float>(i % 5) * 1.5f, 2.0f, -14.0f + static_cast<float>(i / 5) * 1.5f};
            things.push_back(&world.instantiate(vase, at));
        }
        krolla.krollaHearObject = false;
        state.ResumeTiming();
        framesToLand = 0;
        while (!krolla.krollaHearObject && framesToLand < 120) {
            world.frame(kFrame);
            ++framesToLand;
        }
        for (int i = 0; i < 30; ++i) world.frame(kFrame);  // the rest land and replace markers
        state.PauseTiming();
        for (GameObject* t : things) world.destroy(*t);
        world.frame(kFrame);
        state.ResumeTiming();
    }
    if (!krolla.krollaHearObject) state.SkipWithError("no noise reached the old woman");
    state.counters["frames_to_first_noise"] = framesToLand;
}
BENCHMARK(BM_TwentyNoiseMakersLandingAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
