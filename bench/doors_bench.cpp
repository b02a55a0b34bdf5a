// One frame of every door, drawer, hatch and cabinet door of the game scene: all at rest, and with
// ten of them swinging. A door at rest should cost next to nothing, so that a house full of shut
// doors does not show in a profile; the figure printed is the cost per door.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/scene/transform.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

void collect(Transform& t, std::vector<fivedays::TimedDoor*>& out) {
    for (auto* d : t.gameObject().getComponents<fivedays::TimedDoor>()) out.push_back(d);
    for (Transform* child : t.children()) collect(*child, out);
}

struct House {
    World world{World::Options{FIVEDAYS_DEFAULT_ASSETS}};
    std::vector<fivedays::TimedDoor*> doors;
    House() {
        world.loadSceneNow("Scene");
        world.frame(1 / 60.0f);
        for (GameObject* root : world.roots()) collect(root->transform(), doors);
    }
    // Starts the open or close clip of the first `n` doors that have one, whichever fits.
    int swing(int n) {
        int moving = 0;
        for (auto* d : doors) {
            if (moving == n) break;
            auto* clips = d->getComponent<anim::Animation>();
            const auto& kind = d->kind();
            if (clips && !kind.closeClip.empty() && clips->play(d->DoorOpen ? kind.closeClip : kind.openClip)) ++moving;
        }
        return moving;
    }
    void updateAll() {
        for (auto* d : doors) d->update();
    }
};

void BM_DoorComponentsAtRest(benchmark::State& state) {
    House house;
    if (house.doors.size() < 60) state.SkipWithError("the house has fewer doors than expected");
    for (auto _ : state) house.updateAll();
    state.counters["doors"] = static_cast<double>(house.doors.size());
    state.counters["ns_per_door"] =
        benchmark::Counter(static_cast<double>(house.doors.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DoorComponentsAtRest);

void BM_DoorComponentsWithTenSwinging(benchmark::State& state) {
    House house;
    if (house.doors.size() < 60) state.SkipWithError("the house has fewer doors than expected");
    // Ten clips start and the doors take them up; the clock then stands still, so the ten stay
    // mid-swing for every measured pass.
    if (house.swing(10) != 10) state.SkipWithError("ten doors did not start to swing");
    house.world.frame(1 / 60.0f);
    int moving = 0;
    for (auto* d : house.doors) moving += d->getComponent<anim::Animation>()->isPlaying() ? 1 : 0;
    if (moving != 10) state.SkipWithError("not ten doors are swinging");
    for (auto _ : state) house.updateAll();
    state.counters["doors"] = static_cast<double>(house.doors.size());
    state.counters["swinging"] = moving;
    state.counters["ns_per_door"] =
        benchmark::Counter(static_cast<double>(house.doors.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DoorComponentsWithTenSwinging);

}  // namespace
