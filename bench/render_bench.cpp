// Drawing costs: culling and batching headless, the game scene's frames drawn offscreen (in the
// intro, under the black cover, after the intro), the frame that loads the game scene, and the
// program's start-up time (run as a separate process, as a player would).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "bench/allocation_count.hpp"
#include "platform/app/frame.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/ui/ui_system.hpp"
#include "settings/keys.hpp"

using namespace platform;
using namespace platform::render;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 640, kHeight = 360;

// A house of `rooms` rooms of 24 boxes each in a row along +X, the camera in the first one
// looking down +Z at its far wall: every other room is out of view.
void buildHouse(World& world, int rooms) {
    auto cube = Mesh::primitive("Cube");
    auto wall = std::make_shared<Material>();
    auto wood = std::make_shared<Material>();
    wood->mainTexture = Texture::solid({0.5f, 0.3f, 0.2f, 1}, "wood");
    for (int r = 0; r < rooms; ++r) {
        for (int i = 0; i < 24; ++i) {
            GameObject& o = world.createObject("part");
            o.transform().setPosition(
                {static_cast<float>(r) * 12 + static_cast<float>(i % 6) - 3, 0, 4 + static_cast<float>(i / 6)});
            o.addComponent<MeshFilter>().mesh = cube;
            o.addComponent<MeshRenderer>().setSharedMaterial(i % 3 == 0 ? wood : wall);
        }
    }
    auto& cam = world.createObject("Main Camera").addComponent<Camera>();
    cam.fieldOfView = 60;
    cam.farClipPlane = 60;
}

void BM_DrawListWithRoomsOutOfView(benchmark::State& state) {
    World world;
    buildHouse(world, static_cast<int>(state.range(0)));
    auto& rw = world.system<RenderWorld>();
    Camera& cam = *rw.camerasInDrawOrder().front();
    DrawList last;
    for (auto _ : state) {
        last = DrawList::build(rw, cam, 16.0f / 9);
        benchmark::DoNotOptimize(last.opaque.data());
    }
    // Two rooms at most reach into the view; everything else must have been culled.
    if (last.visibleRenderers == 0 || last.visibleRenderers > 48)
        state.SkipWithError("culling kept the wrong renderers");
    state.counters["rooms"] = static_cast<double>(state.range(0));
    state.counters["drawn"] = static_cast<double>(last.visibleRenderers);
    state.counters["culled"] = static_cast<double>(last.culledRenderers);
    state.counters["draw_calls"] = static_cast<double>(last.opaque.size());
}
BENCHMARK(BM_DrawListWithRoomsOutOfView)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The game scene at a given moment: with the intro playing, or skipped and the first day handed
// over to the player (about 17 s in), headless up to then.
std::unique_ptr<World> gameSceneAt(MemorySettings& store, bool intro, float seconds) {
    store.setInt(fivedays::keys::introOnOff, intro ? 0 : 1);
    auto world = std::make_unique<World>(World::Options{FIVEDAYS_DEFAULT_ASSETS, &store, 1});
    world->system<ui::UiSystem>().setScreenSize({kWidth, kHeight});
    world->loadSceneNow("Scene");
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world->frame(kFrame);
    return world;
}

constexpr float kAfterTheIntro = 18;

// What the draw list costs for each camera the game scene draws through (three in the intro,
// the player's own afterwards).
void BM_DrawListOfTheGameScene(benchmark::State& state) {
    MemorySettings store;
    const bool intro = state.range(0) == 1;
    auto world = gameSceneAt(store, intro, intro ? 15 : kAfterTheIntro);
    auto& rw = world->system<RenderWorld>();
    auto cameras = rw.camerasInDrawOrder();
    size_t drawn = 0;
    DrawList l;
    for (const Camera* c : cameras) l.rebuild(rw, *c, static_cast<float>(kWidth) / kHeight);  // makes its room
    const size_t allocationsBefore = bench::allocationsSoFar();
    for (auto _ : state) {
        for (const Camera* c : cameras) {
            l.rebuild(rw, *c, static_cast<float>(kWidth) / kHeight);
            drawn = l.visibleRenderers;
            benchmark::DoNotOptimize(l.opaque.data());
        }
    }
    const size_t allocations = bench::allocationsSoFar() - allocationsBefore;
    if (allocations > 0) state.SkipWithError("a steady draw list should allocate nothing");
    size_t surfaces = 0, lit = 0;
    for (const Batch& b : l.opaque)
        for (const Instance& i : b.instances) {
            ++surfaces;
            for (auto place : i.lights) lit += place != kNoLight;
        }
    state.counters["lights_per_surface"] =
        static_cast<double>(lit) / static_cast<double>(std::max<size_t>(surfaces, 1));
    state.counters["lights_in_view"] = static_cast<double>(l.lights.size());
    if (drawn == 0) state.SkipWithError("the last camera saw nothing");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cameras.size()));
    state.counters["cameras"] = static_cast<double>(cameras.size());
    state.counters["renderers"] = static_cast<double>(rw.renderers().size());
    state.counters["drawn_by_last"] = static_cast<double>(drawn);
    state.SetLabel(intro ? "in the intro" : "after the intro");
}
BENCHMARK(BM_DrawListOfTheGameScene)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// An offscreen GL context of kWidth x kHeight for the drawn benchmarks, made once.
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
    app::FramePainter painter;  // as the window keeps one

    static Offscreen& get() {
        static Offscreen o;
        return o;
    }

private:
    Offscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) error = SDL_GetError();
    }
};

bool haveContext(benchmark::State& state) {
    if (Offscreen::get().error.empty()) return true;
    state.SkipWithError(Offscreen::get().error.c_str());
    return false;
}

// One drawn frame as the window makes it; waits until the picture is really drawn.
double drawnFrameMs(GlRenderer& renderer, World& world) {
    auto a = Clock::now();
    Offscreen::get().painter.draw(renderer, world, kWidth, kHeight);
    renderer.finish();
    return ms(a, Clock::now());
}

// The intro's frame (three cameras, the top one clearing over the two below it) against the
// same frame drawn through the top camera alone, which gives the same picture.
void BM_IntroFrameAgainstItsSeenCamera(benchmark::State& state) {
    if (!haveContext(state)) return;
    MemorySettings store;
    auto world = gameSceneAt(store, true, 15);
    auto& rw = world->system<RenderWorld>();
    auto cameras = rw.camerasInDrawOrder();
    if (cameras.size() < 2) {
        state.SkipWithError("the intro should draw through more than one camera");
        return;
    }
    GlRenderer renderer;
    drawnFrameMs(renderer, *world);  // uploads meshes and textures
    double allMs = 0, seenMs = 0;
    std::vector<std::uint8_t> all, seen;
    for (auto _ : state) {
        world->frame(kFrame);
        allMs += drawnFrameMs(renderer, *world);
        all = renderer.readPixels(kWidth, kHeight);
        for (size_t i = 0; i + 1 < cameras.size(); ++i) cameras[i]->setEnabled(false);
        seenMs += drawnFrameMs(renderer, *world);
        seen = renderer.readPixels(kWidth, kHeight);
        for (size_t i = 0; i + 1 < cameras.size(); ++i) cameras[i]->setEnabled(true);
    }
    if (all != seen) state.SkipWithError("the top camera alone should give the same picture");
    double n = static_cast<double>(state.iterations());
    state.counters["cameras"] = static_cast<double>(cameras.size());
    state.counters["frame_ms"] = allMs / n;
    state.counters["seen_camera_ms"] = seenMs / n;
    state.counters["frame_per_seen_camera"] = allMs / seenMs;
}
BENCHMARK(BM_IntroFrameAgainstItsSeenCamera)->Iterations(20)->Unit(benchmark::kMillisecond);

bool allBlack(const std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > 2 || rgba[i + 1] > 2 || rgba[i + 2] > 2) return false;
    return true;
}

// The game scene opens under a fully black cover for its first two seconds: a frame there
// against the same frame with the covers put away.
void BM_FrameUnderTheBlackCover(benchmark::State& state) {
    if (!haveContext(state)) return;
    MemorySettings store;
    auto world = gameSceneAt(store, true, 0.5f);
    GameObject* covers[] = {world->find("IntroScene/IntroCanvas/BlackScreenStart"),
                            world->find("DayCanvas/BlackScreen")};
    for (GameObject* c : covers)
        if (!c || !c->activeInHierarchy()) {
            state.SkipWithError("the black covers should be showing");
            return;
        }
    GlRenderer renderer;
    drawnFrameMs(renderer, *world);
    double coveredMs = 0, openMs = 0;
    bool coveredBlack = true, openBlack = true;
    for (auto _ : state) {
        world->frame(kFrame);
        coveredMs += drawnFrameMs(renderer, *world);
        coveredBlack = coveredBlack && allBlack(renderer.readPixels(kWidth, kHeight));
        for (GameObject* c : covers) c->setActive(false);
        openMs += drawnFrameMs(renderer, *world);
        openBlack = openBlack && allBlack(renderer.readPixels(kWidth, kHeight));
        for (GameObject* c : covers) c->setActive(true);
    }
    if (!coveredBlack) state.SkipWithError("the covered frame should be black");
    if (openBlack) state.SkipWithError("without the covers the scene should show");
    double n = static_cast<double>(state.iterations());
    state.counters["covered_ms"] = coveredMs / n;
    state.counters["open_ms"] = openMs / n;
    state.counters["covered_per_open"] = coveredMs / openMs;
}
BENCHMARK(BM_FrameUnderTheBlackCover)->Iterations(20)->Unit(benchmark::kMillisecond);

// A frame of the game scene after the intro, the player standing beside the start bed: drawn
// (the world's frame, then the picture) and headless (the world's frame alone).
void BM_GameSceneFrameAfterTheIntro(benchmark::State& state) {
    if (!haveContext(state)) return;
    MemorySettings store;
    auto world = gameSceneAt(store, false, kAfterTheIntro);
    if (!world->find("JoystickParent") || !world->find("JoystickParent")->activeInHierarchy()) {
        state.SkipWithError("the first day should have handed the controls over");
        return;
    }
    GlRenderer renderer;
    for (int i = 0; i < 30; ++i) {  // uploads, and room for every list the picture keeps
        world->frame(kFrame);
        drawnFrameMs(renderer, *world);
    }
    double restMs = 0, drawMs = 0;
    size_t frameAllocations = 0, drawAllocations = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        const size_t atStart = bench::allocationsSoFar();
        world->frame(kFrame);
        restMs += ms(a, Clock::now());
        const size_t atDraw = bench::allocationsSoFar();
        drawMs += drawnFrameMs(renderer, *world);
        frameAllocations += atDraw - atStart;
        drawAllocations += bench::allocationsSoFar() - atDraw;
    }
    // The picture of a steady frame (front end, interface, draw lists) allocates nothing. The
    // world's frame still allocates about 0.1 times, when a door's volume is entered and gathers
    // its colliders.
    if (drawAllocations > 0) state.SkipWithError("a steady drawn frame should allocate nothing");
    double n = static_cast<double>(state.iterations());
    if (static_cast<double>(frameAllocations) / n > 1.0)
        state.SkipWithError("a steady world frame should allocate at most once");
    // The same frames without drawing, as a headless run makes them.
    const int headlessFrames = 600;
    auto a = Clock::now();
    for (int i = 0; i < headlessFrames; ++i) world->frame(kFrame);
    double headlessMs = ms(a, Clock::now()) / headlessFrames;
    if (allBlack(renderer.readPixels(kWidth, kHeight))) state.SkipWithError("the picture should show the room");
    state.counters["drawn_ms"] = (restMs + drawMs) / n;
    state.counters["headless_ms"] = headlessMs;
    state.counters["drawn_per_headless"] = (restMs + drawMs) / n / headlessMs;
    state.counters["draw_per_rest"] = drawMs / restMs;
    state.counters["allocations_per_update"] = static_cast<double>(frameAllocations) / n;
    state.counters["allocations_per_picture"] = static_cast<double>(drawAllocations) / n;
    state.counters["draw_calls"] = static_cast<double>(renderer.stats().drawCalls);
    state.counters["drawn"] = static_cast<double>(renderer.stats().visibleRenderers);
}
BENCHMARK(BM_GameSceneFrameAfterTheIntro)->Iterations(60)->Unit(benchmark::kMillisecond);

// The menu's last play button ("PlayGameButton", after the new-game, mission and tips screens)
// shows the loading screen for a frame, and the frame after it loads the game scene: that frame,
// drawn (the first picture of the new scene included) or headless (goal: under 700 ms, what
// phone stores count as frozen).
void BM_FrameThatLoadsTheGameScene(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    if (drawn && !haveContext(state)) return;
    std::unique_ptr<GlRenderer> renderer;
    if (drawn) renderer = std::make_unique<GlRenderer>();
    double total = 0;
    for (auto _ : state) {
        MemorySettings store;
        store.setInt(fivedays::keys::GDPRoption, 1);  // the consent question answered before
        World world({FIVEDAYS_DEFAULT_ASSETS, &store, 1});
        auto& ui = world.system<ui::UiSystem>();
        ui.setScreenSize({kWidth, kHeight});
        world.loadSceneNow("Menu");
        auto frameMs = [&] {
            auto a = Clock::now();
            world.frame(kFrame);
            if (drawn) drawnFrameMs(*renderer, world);
            return ms(a, Clock::now());
        };
        for (int i = 0; i < 5; ++i) frameMs();
        for (const char* button : {"PlayButton", "ContinueButton", "ContinueButton", "PlayGameButton"}) {
            if (!ui.clickByName(button)) {
                state.SkipWithError((std::string("the menu should show its '") + button + "'").c_str());
                return;
            }
            if (std::string_view(button) != "PlayGameButton") frameMs(), frameMs();
        }
        double loadMs = 0;
        for (int i = 0; i < 10 && world.sceneName() == "Menu"; ++i) loadMs = frameMs();
        if (world.sceneName() != "Scene") {
            state.SkipWithError(
                ("the play button should load the game scene (in '" + world.sceneName() + "')").c_str());
            return;
        }
        total += loadMs;
    }
    state.counters["load_frame_ms"] = total / static_cast<double>(state.iterations());
    state.SetLabel(drawn ? "drawn" : "headless");
}
BENCHMARK(BM_FrameThatLoadsTheGameScene)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

std::filesystem::path programPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fivedays";
}

// Runs the program offscreen and reads the time to its first frame from what it prints.
bool firstFrameOfProgram(const std::string& arguments, double& firstFrameMs) {
    std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" + programPath().string() + "' " +
                          arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) return false;
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(R"(scene 'Scene'.*first frame ([0-9.]+) ms after start)"))) return false;
    firstFrameMs = std::stod(m[1]);
    return true;
}

// From process start to the first frame drawn (goal: under 1 s).
void BM_StartToFirstFrame(benchmark::State& state) {
    auto shot = std::filesystem::temp_directory_path() / "fivedays-bench-first.png";
    double first = 0, total = 0;
    for (auto _ : state) {
        if (!firstFrameOfProgram("--scene Scene --frames 1 --screenshot '" + shot.string() + "'", first)) {
            state.SkipWithError("the program did not draw the game scene");
            return;
        }
        total += first;
    }
    std::filesystem::remove(shot);
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
