/*
 * Shows a world through SDL and OpenGL ES, either in a window with sound or in a hidden one whose
 * last frame becomes a PNG. runWindow sets up the window, sound, renderer and session in that
 * order; only missing sound is tolerated. A frame gathers events, adds scripted input, steps the
 * world, draws, and then books its timings. A static initialiser at the end hands runWindow to the
 * runner, so linking this code in is what gives the program a window.
 */
#include "platform/app/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/app/application.hpp"
#include "platform/app/debug_views.hpp"
#include "platform/app/frame.hpp"
#include "platform/app/run_session.hpp"
#include "platform/app/runner.hpp"
#include "platform/app/stop_request.hpp"
#include "platform/app/window_input.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/ui_system.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform::app {

namespace {

using Clock = std::chrono::steady_clock;
// Set during static initialisation, shortly before main, so the time to the first frame includes
// loading the scene, which happens before runWindow is called.
const Clock::time_point processStart = Clock::now();

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Releases in the order SDL needs: the context, its window, then the library. Members still null
// are skipped, so createWindow can return false at any step and leave the cleaning up to this
// destructor.
struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The sound card, pulling mixed stereo from the world's mixer on SDL's audio thread.
class AudioDevice {
public:
    // SDL's thread gets the address of this object and uses the mixer through it, so the object
    // must stay where it is and the mixer must outlive it. The last argument of
    // SDL_OpenAudioDevice allows no changes, so SDL converts for the card and `fill` can count on
    // stereo floats. A device opens paused, which leaves time to set `rate_` before the first
    // callback.
    bool open(audio::Mixer& mixer) {
        mixer_ = &mixer;
        SDL_AudioSpec want{}, have{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &AudioDevice::fill;
        want.userdata = this;
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!id_) return false;
        rate_ = have.freq;
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }
    ~AudioDevice() {
        if (id_) SDL_CloseAudioDevice(id_);
    }

private:
    static void fill(void* self, Uint8* stream, int bytes) {
        auto* d = static_cast<AudioDevice*>(self);
        // SDL counts in bytes and the division gives stereo frames of 2 x 4 = 8 bytes: a buffer of
        // 8192 bytes holds 1024 of them.
        d->mixer_->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), d->rate_);
    }
    audio::Mixer* mixer_ = nullptr;
    SDL_AudioDeviceID id_ = 0;
    int rate_ = 48000;
};

// Frame times of the last second, for the overlay.
class FrameTimer {
public:
    // Moves the figure a tenth of the way towards the new time, so one slow frame doesn't make the
    // overlay jump: after 16 ms, a frame of 26 ms gives 17 ms. Zero stands for no frame yet, and
    // the first time is taken whole.
    void add(double ms) { smoothed_ = smoothed_ == 0 ? ms : smoothed_ + (ms - smoothed_) * 0.1; }
    double smoothedMs() const { return smoothed_; }

private:
    double smoothed_ = 0;
};

// The first frame is kept out of `longestFrameMs`, which its one-off work would dominate, but it
// does count in `drawMs`, `updateMs` and `frames`.
struct RunReport {
    double firstFrameMs = -1;     // from process start to the end of the first frame
    double firstFrameTookMs = 0;  // the first frame alone (shaders compile, the font is baked)
    double longestFrameMs = 0;    // of the frames after the first
    double drawMs = 0;
    double updateMs = 0;
    int frames = 0;
};

void drawOverlay(render::GlRenderer& renderer, const FrameTimer& timer, const render::FrameStats& stats, int w, int h) {
    char text[160];
    double ms = timer.smoothedMs();
    // The text is made before the overlay's own two draws, so they are not in its counts. The time
    // is that of earlier frames, as the present one is added only after drawing; in the first
    // frame it is 0, and the test prints 0 fps instead of dividing by it.
    std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  %zu draws  %zu/%zu drawn", ms, ms > 0 ? 1000.0 / ms : 0.0,
                  stats.drawCalls, stats.visibleRenderers, stats.visibleRenderers + stats.culledRenderers);
    renderer.drawQuads({{{8, 8}, {520, 44}, {0, 0, 0, 0.55f}}}, w, h);
    renderer.drawText(
        {text, {16, 12}, {512, 40}, 24, {1, 1, 0.6f, 1}, render::TextAlign::Left, render::TextAlign::Center}, w, h);
}

bool createWindow(SdlWindow& sdl, const Options& o, bool offscreen) {
    // Hints for the video driver have to be set before SDL_Init starts it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (offscreen ? 0 : SDL_INIT_AUDIO);
    if (SDL_Init(systems) != 0) {
        std::cerr << "fivedays: cannot start SDL: " << SDL_GetError() << " (--headless runs without a display)\n";
        return false;
    }
    // These attributes take part in choosing the window's pixel format, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int width = o.windowWidth, height = o.windowHeight;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        // On a phone-shaped display the window covers the desktop and the requested size no longer
        // decides how large it is. A failed query counts as an ordinary display.
        SDL_DisplayMode mode;
        bool phone = SDL_GetDesktopDisplayMode(0, &mode) == 0 && phoneShapedDisplay(mode.w, mode.h);
        flags |= phone ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    }
    sdl.window = SDL_CreateWindow("Five Days", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!sdl.window) {
        std::cerr << "fivedays: cannot open a window: " << SDL_GetError() << " (--headless runs without one)\n";
        return false;
    }
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) {
        std::cerr << "fivedays: no OpenGL ES 3.0 context: " << SDL_GetError() << "\n";
        return false;
    }
    return true;
}

// SDL falls back to a driver without a picture when it finds no display; that is only wanted
// when it was asked for by name.
bool drawsOffscreenUnasked() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;
    // SDL names a current driver only once video has started, so this is of use after
    // createWindow; the null it returns otherwise becomes an empty string.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return driver == "offscreen" || driver == "dummy";
}

std::string keyName(SDL_Keycode key) {
    // Copied into a string because SDL may reuse its buffer at the next call.
    return SDL_GetKeyName(key);
}

// The navigation debug view: the mesh's edges in green, the agents' paths in yellow.
std::vector<render::DebugLine> navigationLines(World& world) {
    std::vector<render::DebugLine> out;
    auto& nav = world.system<nav::NavigationSystem>();
    if (!nav.hasNavMesh()) return out;
    nav::NavDebugView view = nav.debugView();
    const Vec3 lift{0, 0.05f, 0};  // just above the floor it lies on
    // The points come in pairs, the two ends of a segment. Testing `i + 1` leaves out an unpaired
    // last point and copes with an empty list.
    for (size_t i = 0; i + 1 < view.meshLines.size(); i += 2)
        out.push_back({view.meshLines[i] + lift, view.meshLines[i + 1] + lift, {0.1f, 1, 0.4f, 0.8f}});
    for (size_t i = 0; i + 1 < view.pathLines.size(); i += 2)
        out.push_back({view.pathLines[i] + lift, view.pathLines[i + 1] + lift, {1, 0.9f, 0.1f, 1}});
    return out;
}

}  // namespace

double millisecondsSinceStart() {
    return msBetween(processStart, Clock::now());
}

bool phoneShapedDisplay(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    float longSide = static_cast<float>(std::max(width, height));
    float shortSide = static_cast<float>(std::min(width, height));
    return height > width || longSide / shortSide >= 1.9f;
}

// `rgba` must hold four bytes a pixel with no padding between rows, since the row length passed on
// is exactly `width * 4`, or 5120 bytes for a width of 1280.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

int runWindow(World& world, const Options& o) {
    // --screenshot alone selects this mode, even together with --headless. The final 0 given to
    // setenv keeps a driver already named in the environment.
    bool offscreen = o.screenshot.has_value();
    // Screenshots need no display: SDL's offscreen driver renders through EGL on Mesa.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared first so that it is destroyed last, on the early returns too: the renderer and the
    // sound device go while the GL context and SDL still exist.
    SdlWindow sdl;
    if (!createWindow(sdl, o, offscreen)) return 1;
    if (!offscreen && drawsOffscreenUnasked()) {
        std::cerr << noDisplayMessage() << "\n";
        return 1;
    }

    // Declared after the window so that it closes first; without a device the game runs silent.
    AudioDevice sound;
    if (!offscreen)
        if (!sound.open(world.system<audio::AudioSystem>().mixer()))
            std::cerr << "fivedays: no sound: " << SDL_GetError() << "\n";

    std::unique_ptr<render::GlRenderer> renderer;
    FramePainter painter;
    try {
        renderer = std::make_unique<render::GlRenderer>();
    } catch (const std::exception& e) {
        std::cerr << "fivedays: " << e.what() << "\n";
        return 1;
    }
    auto& rw = world.system<render::RenderWorld>();
    SDL_GL_SetSwapInterval(offscreen ? 0 : (rw.vSyncCount > 0 ? 1 : 0));
    // Remembered so that the loop calls SDL only when the game changes the setting.
    int appliedVsync = rw.vSyncCount;

    std::optional<RunSession> session;
    try {
        session.emplace(world, o);
    } catch (const std::exception& e) {
        std::cerr << "fivedays: " << e.what() << "\n";
        return 1;
    }
    DesktopControls& controls = session->controls();
    // A recorded run steps the fixed frame time, so that its script replays to the same game.
    const bool fixedStep = offscreen || !o.record.empty();

    auto& app = world.system<Application>();
    // Offscreen runs open nothing; a window hands the game's links to the system's browser.
    if (!offscreen) app.setBrowser([](const std::string& address) { SDL_OpenURL(address.c_str()); });
    if (std::string(SDL_GetPlatform()) == "iOS") app.setCanQuit(false);

    FrameTimer timer;
    RunReport report;
    bool running = true, mouseLook = false;
    controls.showNavigationView(o.navigationView);
    for (const std::string& view : o.debugViews) controls.showDebugView(view, true);
    std::vector<render::DebugLine> shownLines;
    // Without --frames a screenshot takes a single frame and a window runs until it is told to
    // stop, which the negative count stands for.
    int frames = o.frames < 0 ? (offscreen ? 1 : -1) : o.frames;
    // Taken after the setup, so that the first step doesn't count loading time as game time.
    auto last = Clock::now();
    int width = 0, height = 0;
    for (int frame = 0; running && !stopRequested() && (frames < 0 || frame < frames); ++frame) {
        auto frameStart = Clock::now();
        SDL_GL_GetDrawableSize(sdl.window, &width, &height);
        session->startFrame(frame);
        controls.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(sdl.window, &windowW, &windowH);
        // Mouse events come in window units but the controls work in drawable pixels. A 1280x720
        // window with a 2560x1440 drawable gives 2 on both axes, so a click at (100, 50) becomes
        // (200, 100). A size of zero falls back to 1.
        Vec2 toDrawable{windowW > 0 ? static_cast<float>(width) / static_cast<float>(windowW) : 1.0f,
                        windowH > 0 ? static_cast<float>(height) / static_cast<float>(windowH) : 1.0f};

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // Only stops the loop from starting another frame; the present one is still
                    // stepped and drawn.
                    running = false;
                    break;
                case SDL_KEYDOWN:
                    // Key repeats are ignored, or holding Tab would keep flipping the mode.
                    if (e.key.keysym.sym == SDLK_TAB && !e.key.repeat) {
                        mouseLook = !mouseLook;
                        SDL_SetRelativeMouseMode(mouseLook ? SDL_TRUE : SDL_FALSE);
                        if (!mouseLook) controls.lookReleased();
                    } else if (!e.key.repeat)
                        controls.keyDown(keyName(e.key.keysym.sym));
                    break;
                case SDL_KEYUP:
                    controls.keyUp(keyName(e.key.keysym.sym));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // SDL can also report a touch as a mouse event. Those are skipped because the
                    // finger cases below already handle the touch, and it would otherwise count
                    // twice.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseLook)
                        controls.mouseDown(Vec2(e.button.x, e.button.y) * toDrawable);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseLook)
                        controls.mouseUp(Vec2(e.button.x, e.button.y) * toDrawable);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    // Mouse look uses the relative motion, as in SDL's relative mode the cursor
                    // itself stays put.
                    if (mouseLook)
                        controls.lookMotion(Vec2(e.motion.xrel, e.motion.yrel) * toDrawable);
                    else
                        controls.mouseMove(Vec2(e.motion.x, e.motion.y) * toDrawable);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger ids from SDL can be large; the interface wants small ones apart from the mouse.
                    int finger = 1 + static_cast<int>(e.tfinger.fingerId % 500);
                    // SDL gives finger positions as fractions of the window, so they are scaled by
                    // the drawable size directly: 0.5 on a width of 2560 is 1280.
                    Vec2 at{e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height)};
                    if (e.type == SDL_FINGERDOWN)
                        controls.touchDown(finger, at);
                    else if (e.type == SDL_FINGERMOTION)
                        controls.touchMove(finger, at);
                    else
                        controls.touchUp(finger, at);
                    break;
                }
                case SDL_WINDOWEVENT:
                    // A key let go while another window has the focus might not be reported here,
                    // and would seem to be held down.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) controls.releaseAll();
                    break;
                default:
                    break;
            }
        }
        session->applyInput(frame);

        auto now = Clock::now();
        // Measured from the same point of the previous frame, so drawing, the swap and the
        // frame-rate wait all count as game time; 16 ms becomes 0.016 s. A fixed step ignores the
        // clock.
        float dt = fixedStep ? o.frameTime : static_cast<float>(msBetween(last, now) / 1000.0);
        last = now;
        auto updateStart = Clock::now();
        world.frame(dt);
        session->endFrame(frame + 1);
        if (app.quitRequested()) running = false;
        auto drawStart = Clock::now();
        // The lines are rebuilt on frames 0, 10, 20 and so on. If the view is turned on at frame
        // 13, the missing list is what triggers the first build, and the dereference further down
        // relies on that.
        if (controls.navigationViewShown()) {
            // The mesh changes rarely (carving doors); paths every few frames is plenty to watch.
            if (frame % 10 == 0 || !rw.debugLines("navmesh")) rw.setDebugLines("navmesh", navigationLines(world));
        }
        shownLines.clear();
        if (controls.navigationViewShown()) shownLines = *rw.debugLines("navmesh");
        for (const DebugView& view : debugViews())
            if (controls.debugViewShown(view.name)) {
                auto lines = view.lines(world);
                shownLines.insert(shownLines.end(), lines.begin(), lines.end());
            }
        painter.draw(*renderer, world, width, height, shownLines.empty() ? nullptr : &shownLines);
        if (controls.overlayShown()) drawOverlay(*renderer, timer, renderer->stats(), width, height);
        // Offscreen nothing waits for a swap, so wait for the drawing itself: the frame times
        // then measure the work, not how fast commands queue up.
        if (!offscreen)
            SDL_GL_SwapWindow(sdl.window);
        else
            renderer->finish();
        auto frameEnd = Clock::now();
        // The initial -1 marks that no frame has finished yet, so this branch is taken once.
        if (report.firstFrameMs < 0) {
            report.firstFrameMs = msBetween(processStart, frameEnd);
            report.firstFrameTookMs = msBetween(frameStart, frameEnd);
        } else {
            report.longestFrameMs = std::max(report.longestFrameMs, msBetween(frameStart, frameEnd));
        }
        // Includes the session's endFrame, and so any trace line; event handling falls in neither
        // sum.
        report.updateMs += msBetween(updateStart, drawStart);
        report.drawMs += msBetween(drawStart, frameEnd);
        ++report.frames;
        timer.add(msBetween(frameStart, frameEnd));
        if (offscreen && frames >= 0 && frame + 1 == frames) {
            // Read after renderer->finish, when the last frame's drawing is complete.
            auto pixels = renderer->readPixels(width, height);
            if (!writePng(*o.screenshot, width, height, pixels)) {
                std::cerr << "fivedays: cannot write " << *o.screenshot << "\n";
                return 1;
            }
        }

        if (rw.vSyncCount != appliedVsync && !offscreen) {
            SDL_GL_SetSwapInterval(rw.vSyncCount > 0 ? 1 : 0);
            appliedVsync = rw.vSyncCount;
        }
        if (!offscreen && rw.targetFrameRate > 0) {
            // A target of 60 gives a budget of 16.67 ms; after 10 ms of work the delay is 6 ms,
            // the fraction being cut off. The comparison keeps a negative rest from being
            // converted to a huge unsigned delay. The wait comes after the timer was fed, so the
            // overlay shows the work alone.
            double budget = 1000.0 / rw.targetFrameRate;
            double spent = msBetween(frameStart, Clock::now());
            if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
        }
    }
    if (offscreen) {
        // The rate comes from these two sums, not from elapsed time: 30 frames with 200 ms of
        // drawing and 100 ms of updates give 100 frames/s and a ratio of 2.00 : 1.
        double total = report.drawMs + report.updateMs;
        std::printf(
            "screenshot %s: %dx%d, scene '%s', %d frames; first frame %.0f ms after start (%.0f ms for the frame), "
            "longest later frame %.1f ms; "
            "%.1f frames/s, drawing %.2f ms and the rest %.2f ms a frame (%.2f : 1)\n",
            o.screenshot->c_str(), width, height, world.sceneName().c_str(), report.frames, report.firstFrameMs,
            report.firstFrameTookMs, report.longestFrameMs, total > 0 ? 1000.0 * report.frames / total : 0.0,
            report.drawMs / report.frames, report.updateMs / report.frames,
            report.updateMs > 0 ? report.drawMs / report.updateMs : 0.0);
    }
    session->finish();
    return 0;
}

namespace {
// Runs before main, so `run` finds the front end in place. The runner keeps it in a function-local
// static, which makes the order of initialisation between the two files irrelevant.
const bool registered = [] {
    setWindowFrontEnd(runWindow);
    return true;
}();
}  // namespace

}  // namespace platform::app
