#include "platform/app/runner.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>

#include "platform/ads/local_test_adverts.hpp"
#include "platform/app/application.hpp"
#include "platform/app/run_session.hpp"
#include "platform/app/stop_request.hpp"
#include "platform/scene/asset_list.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/scene/world.hpp"

#ifndef FIVEDAYS_DEFAULT_ASSETS
#define FIVEDAYS_DEFAULT_ASSETS "assets"
#endif

namespace platform::app {

namespace {
WindowFrontEnd& windowFrontEnd() {
    static WindowFrontEnd fe;
    return fe;
}

std::string firstScene(const std::filesystem::path& assets) {
    auto names = SceneLoader(assets).sceneNames();
    if (names.empty()) throw SceneError((assets / "scenes" / "index.json").string() + ": no scenes listed");
    return names.front();
}

int checkScene(const std::filesystem::path& assets, const std::string& name) {
    MemorySettings settings;
    World world({assets, &settings, 1});
    world.suspendWaking();
    SceneLoader loader(assets);
    try {
        // The game starts from the first scene of the build order: an index it cannot read or
        // that lists nothing would pass the check and fail the run.
        firstScene(assets);
        auto roots = loader.build(world, name);
        // What the scene used must be listed; then the list itself is checked (it loads the rest).
        AssetList list = AssetList::read(assets);
        std::vector<std::string> problems = list.unlisted(world.assets());
        for (auto& p : list.check(world.assets())) problems.push_back(std::move(p));
        world.resumeWaking();
        for (const auto& p : problems) std::cerr << p << "\n";
        if (!problems.empty()) return 1;
        std::cout << "scene '" << name << "': ok (" << world.objectCount() << " objects, " << list.entries().size()
                  << " listed assets)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        world.resumeWaking();
        return 1;
    }
}

}  // namespace

void setWindowFrontEnd(WindowFrontEnd frontEnd) {
    windowFrontEnd() = std::move(frontEnd);
}

bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

const char* noDisplayMessage() {
    return "fivedays: no display to show the game on: play it on a desktop (X11 or Wayland), or run it "
           "without a window with --headless";
}

std::filesystem::path assetFolder(const Options& o) {
    if (!o.assetDir.empty()) return o.assetDir;
    if (const char* env = std::getenv("FIVEDAYS_ASSETS"); env && *env) return env;
    return FIVEDAYS_DEFAULT_ASSETS;
}

int runHeadless(World& world, const Options& o) {
    std::optional<RunSession> session;
    try {
        session.emplace(world, o);
    } catch (const std::exception& e) {
        std::cerr << "fivedays: " << e.what() << "\n";
        return 1;
    }
    // The screen a window of --size would give the interface.
    session->startFrame(0);
    session->controls().setScreenSize({static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)});
    int frames = o.frames < 0 ? 600 : o.frames;
    int done = 0;
    for (; done < frames && !stopRequested() && !world.system<Application>().quitRequested(); ++done) {
        session->startFrame(done);
        session->applyInput(done);
        world.frame(o.frameTime);
        session->endFrame(done + 1);
    }
    frames = done;
    std::printf("scene '%s': %d frames, %.2f s game time, %zu objects, %zu updating behaviours, %zu sequences\n",
                world.sceneName().c_str(), frames, world.time().time(), world.objectCount(), world.liveCount(kUpdate),
                world.scheduler().runningCount());
    session->finish();
    return 0;
}

void listComponents(std::ostream& out) {
    for (const auto& name : Registry::instance().names()) {
        const ComponentType* t = Registry::instance().find(name);
        out << name << "\n";
        for (const auto& f : t->fields)
            out << "  " << f.name << ": " << f.type << (f.optional ? " (optional)" : "") << "\n";
        for (const auto& m : t->methods) out << "  " << m.name << "()\n";
    }
}

int run(const Options& o) {
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.listComponents) {
        listComponents(std::cout);
        return 0;
    }
    auto assets = assetFolder(o);
    if (o.checkScene) return checkScene(assets, *o.checkScene);
    if (!o.inputScript.empty()) {
        try {
            ScriptedInput::load(o.inputScript);
        } catch (const std::exception& e) {
            std::cerr << "fivedays: " << e.what() << "\n";
            return 1;
        }
    }
    // Without a display SDL would draw offscreen: a game that runs and nobody sees.
    if (!o.headless && !o.screenshot && windowFrontEnd() && !displayNamed()) {
        std::cerr << noDisplayMessage() << "\n";
        return 1;
    }
    installStopHandlers();

    const std::uint32_t seed = launchSeed(o, [] { return static_cast<std::uint32_t>(std::random_device{}()); });
    // One line, so that any game can be played again exactly.
    if (takesFreshSeed(o))
        std::cout << "fivedays: seed " << seed << " (play this game again with --seed " << seed << ")" << std::endl;
    SqliteSettings settings(defaultDataFolder(o.dataDir));
    World world({assets, &settings, seed});
    // The random player would find the quit button within a minute of the menu: it plays as on a
    // platform that forbids quitting, so a soak's day lasts its frames.
    if (o.monkey) world.system<Application>().setCanQuit(false);
    if (o.testAdverts) world.system<ads::Adverts>().setService(std::make_unique<ads::LocalTestAdverts>(world));
    try {
        world.loadSceneNow(o.scene.empty() ? firstScene(assets) : o.scene);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The front ends see the seed the game took (a recording names it).
    Options launched = o;
    launched.seed = seed;
    int code = 0;
    if ((!o.headless || o.screenshot) && windowFrontEnd()) {
        code = windowFrontEnd()(world, launched);
    } else {
        if (!o.headless) std::cerr << "fivedays: this build has no window; running headless\n";
        code = runHeadless(world, launched);
    }
    settings.flush();
    if (int signal = stopRequested()) return 128 + signal;
    return code;
}

}  // namespace platform::app
