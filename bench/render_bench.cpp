// Drawing costs: culling and batching headless, a timed offscreen run of the game scene, and the
// program's start-up and scene-load frame times (run as a separate process, as a player would).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"

using namespace platform;
using namespace platform::render;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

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
            o.transform().setPosition({static_cast<float>(r) * 12 + static_cast<float>(i % 6) - 3, 0, 4 + static_cast<float>(i / 6)});
            o.addComponent<MeshFilter>().mesh.asset = cube;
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
    auto& rw = RenderWorld::of(world);
    Camera& cam = *rw.camerasInDrawOrder().front();
    DrawList last;
    for (auto _ : state) {
        last = DrawList::build(rw, cam, 16.0f / 9);
        benchmark::DoNotOptimize(last.opaque.data());
    }
    state.counters["rooms"] = static_cast<double>(state.range(0));
    state.counters["drawn"] = static_cast<double>(last.visibleRenderers);
    state.counters["culled"] = static_cast<double>(last.culledRenderers);
    state.counters["draw_calls"] = static_cast<double>(last.opaque.size());
}
BENCHMARK(BM_DrawListWithRoomsOutOfView)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

std::filesystem::path programPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fivedays";
}

// The game scene through the first camera it has, or one placed in the start room when the scene
// has none yet, drawn offscreen at 1280x720: frames per second, drawing against the rest.
void BM_OffscreenGameScene(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int width = 1280, height = 720;
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    {
        MemorySettings settings;
        World world({FIVEDAYS_DEFAULT_ASSETS, &settings, 1});
        world.loadSceneNow("Scene");
        auto& rw = RenderWorld::of(world);
        if (rw.camerasInDrawOrder().empty()) {
            GameObject& eye = world.createObject("Bench Camera");
            eye.transform().setPosition({-18, -4.5f, -16.5f});
            eye.transform().setLocalEulerAngles({10, 20, 0});
            eye.addComponent<Camera>();
        }
        GlRenderer renderer;
        double drawMs = 0, restMs = 0;
        size_t drawCalls = 0;
        for (auto _ : state) {
            auto a = Clock::now();
            world.frame(1.0f / 60);
            auto b = Clock::now();
            renderer.drawScene(rw, width, height);
            renderer.finish();  // waits until the frame is really drawn
            auto c = Clock::now();
            restMs += ms(a, b);
            drawMs += ms(b, c);
            drawCalls = renderer.stats().drawCalls;
        }
        double n = static_cast<double>(state.iterations());
        state.counters["fps"] = n * 1000.0 / (drawMs + restMs);
        state.counters["draw_ms"] = drawMs / n;
        state.counters["rest_ms"] = restMs / n;
        state.counters["draw_per_rest"] = restMs > 0 ? drawMs / restMs : 0;
        state.counters["draw_calls"] = static_cast<double>(drawCalls);
        state.counters["drawn"] = static_cast<double>(renderer.stats().visibleRenderers);
        state.counters["culled"] = static_cast<double>(renderer.stats().culledRenderers);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_OffscreenGameScene)->Iterations(120)->Unit(benchmark::kMillisecond);

// Runs the program offscreen and reads the figures it prints after its run.
bool runProgram(const std::string& arguments, double& firstFrameMs, double& longestFrameMs, std::string* scene = nullptr) {
    std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" + programPath().string() + "' " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) return false;
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(R"(scene '([^']*)'.*first frame ([0-9.]+) ms after start .*longest later frame ([0-9.]+) ms)")))
        return false;
    if (scene) *scene = m[1];
    firstFrameMs = std::stod(m[2]);
    longestFrameMs = std::stod(m[3]);
    return true;
}

// From process start to the first frame drawn (goal: under 1 s).
void BM_StartToFirstFrame(benchmark::State& state) {
    auto shot = std::filesystem::temp_directory_path() / "fivedays-bench-first.png";
    double first = 0, longest = 0, total = 0;
    for (auto _ : state) {
        if (!runProgram("--scene Scene --frames 1 --screenshot '" + shot.string() + "'", first, longest)) {
            state.SkipWithError("the program did not run");
            return;
        }
        total += first;
    }
    std::filesystem::remove(shot);
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// The menu's play button loads the game scene in the middle of a run: the longest frame of the
// run is the one that loads it (goal: none over 700 ms, what phone stores count as frozen).
void BM_LongestFrameWhileTheGameSceneLoads(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path();
    auto shot = dir / "fivedays-bench-load.png";
    auto script = dir / "fivedays-bench-load.txt";
    // The play button sits in the middle of the menu, a little below centre.
    std::ofstream(script) << "5 mouse down 640 466\n6 mouse up 640 466\n";
    double first = 0, longest = 0, worst = 0;
    for (auto _ : state) {
        std::string scene;
        if (!runProgram("--scene Menu --frames 180 --input '" + script.string() + "' --screenshot '" + shot.string() + "'", first,
                        longest, &scene)) {
            state.SkipWithError("the program did not run");
            return;
        }
        if (scene != "Scene") {
            state.SkipWithError(("the play button did not load the game scene (ended in '" + scene + "')").c_str());
            return;
        }
        worst = std::max(worst, longest);
    }
    std::filesystem::remove(shot);
    std::filesystem::remove(script);
    state.counters["longest_frame_ms"] = worst;
}
BENCHMARK(BM_LongestFrameWhileTheGameSceneLoads)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
