// Costs of the interface: building the draw list and hit-testing a phone HUD-sized canvas inside
// a scene of many other objects.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/touch_pad.hpp"
#include "platform/ui/ui_system.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

// 5,000 plain scene objects; a canvas with 30 panels of 10 widgets each (an image, a label
// below it on every other one, a button on every third), and a full-screen touch pad behind.
struct Hud {
    World world;
    UiSystem& ui = world.system<UiSystem>();
    Hud() {
        for (int i = 0; i < 5000; ++i) world.createObject("prop");
        GameObject& root = world.createObject("Canvas");
        root.addComponent<Canvas>();
        root.addComponent<RectTransform>();
        GameObject& pad = world.createObject("CNThrowableTouchpad", &root.transform());
        auto& padRect = pad.addComponent<RectTransform>();
        padRect.anchorMin = {0, 0};
        padRect.anchorMax = {1, 1};
        padRect.sizeDelta = {0, 0};
        pad.addComponent<TouchPad>();
        for (int p = 0; p < 30; ++p) {
            GameObject& panel = world.createObject("panel", &root.transform());
            auto& rt = panel.addComponent<RectTransform>();
            rt.anchoredPosition = {static_cast<float>(p % 6) * 200 - 500, static_cast<float>(p / 6) * 130 - 280};
            rt.sizeDelta = {180, 120};
            for (int w = 0; w < 10; ++w) {
                GameObject& obj = world.createObject("widget", &panel.transform());
                auto& wr = obj.addComponent<RectTransform>();
                wr.anchoredPosition = {static_cast<float>(w % 5) * 30 - 60, static_cast<float>(w / 5) * 50 - 25};
                wr.sizeDelta = {28, 45};
                obj.addComponent<Image>().color = {1, 1, 1, 0.8f};
                if (w % 3 == 0) obj.addComponent<Button>();
                if (w % 2 == 0) {
                    GameObject& label = world.createObject("label", &obj.transform());
                    label.addComponent<RectTransform>();
                    label.addComponent<Text>().text = "12";
                }
            }
        }
        world.frame(1 / 60.0f);
    }
};

void BM_DrawListOfA450WidgetHud(benchmark::State& state) {
    Hud hud;
    hud.ui.drawList();  // makes its room
    const size_t before = bench::allocationsSoFar();
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui.drawList().data());
    if (bench::allocationsSoFar() > before) state.SkipWithError("a steady interface draw list should allocate nothing");
    state.counters["items"] = static_cast<double>(hud.ui.drawList().size());
}
BENCHMARK(BM_DrawListOfA450WidgetHud);

void BM_RaycastThroughA450WidgetHud(benchmark::State& state) {
    Hud hud;
    Vec2 at{640, 360};
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui.raycast(at));
}
BENCHMARK(BM_RaycastThroughA450WidgetHud);

// A frame in which one finger drags the touch pad with four move events.
void BM_FrameWithAFingerDraggingThePad(benchmark::State& state) {
    Hud hud;
    hud.ui.pointerDown(0, {1270, 700});
    hud.world.frame(1 / 60.0f);
    float x = 1270;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) hud.ui.pointerMove(0, {x -= 0.01f, 700});
        hud.world.frame(1 / 60.0f);
    }
}
BENCHMARK(BM_FrameWithAFingerDraggingThePad);

}  // namespace
