#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/image/PngCodec.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDisplay.h"
#include "engine/runtime/IdlePacing.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr float kFixedFrame = 1.f / 60.f;

// Set from the signal handler; the frame loop turns it into an ordinary quit.
volatile std::sig_atomic_t g_stopSignal = 0;
// Only stores the number, since very little may be done inside a signal handler. Logging and
// quitting wait for run() to see it.
extern "C" void onStopSignal(int sig) {
    g_stopSignal = sig;
}

// While alive, SIGTERM and SIGINT end the run through the frame loop (quit hooks included)
// instead of killing the process; the handlers in place before come back afterwards.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so a signal left from an earlier run cannot stop this
        // one and a new one is not lost.
        g_stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, &oldTerm_);
        sigaction(SIGINT, &sa, &oldInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
    }
    // A copy would put the old handlers back a second time, possibly while the first object is
    // still in use.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    Device::setProfile(options_.device);
    Device::setLaunchOpener(!options_.headless);
    if (!options_.dataDir.empty()) DataPaths::setDataDir(options_.dataDir);
    Device::setFullScreen(options_.fullScreen);
    if (!options_.assetsDir.empty()) DataPaths::setAssetsDir(options_.assetsDir);
    PrefsStore::install(PrefsStore::openDefault());

    std::unique_ptr<WindowDisplay> win;
    if (!options_.headless) {
        win = WindowDisplay::open(
            options_.device.screenWidth, options_.device.screenHeight, "Quillo14",
            WindowDisplay::Mode{options_.fullScreen, options_.windowWidth, options_.windowHeight});
        if (!win) {
            Log::warn("No window could be opened: running headless");
            options_.headless = true;
        }
    }
    bool realClock = win != nullptr;
#ifdef __EMSCRIPTEN__
    // In the page --fast keeps the virtual clock, run ahead as fast as frames go.
    if (options_.fast) realClock = false;
#endif
    if (win) window_ = win.get();
    if (realClock) {
        clock_ = std::make_unique<SteadyClock>();
        world_ = std::make_unique<World>(clock_.get());
    } else {
        world_ = std::make_unique<World>();
    }
    // A page running the virtual clock ahead stays silent, as a headless run does.
    const bool silent = window_ && !clock_;
    EngineSystems systems = installEngineSystems(*world_, options_.device, std::move(win), silent);
    render_ = systems.render;
    events_ = systems.events;
    idlePacing_ = options_.idlePacing < 0 ? window_ != nullptr : options_.idlePacing > 0;
    // Pacing goes by what the frames show, so they are drawn even when nobody looks.
    render_->setSkipUnseenFrames(options_.fast && !idlePacing_);
    if (window_) {
        // Work posted from other threads wakes a sleeping loop.
        const Uint32 wake = SDL_RegisterEvents(1);
        if (wake != static_cast<Uint32>(-1))
            world_->mainThread().setWake([wake] {
                SDL_Event e{};
                e.type = wake;
                SDL_PushEvent(&e);
#ifdef __EMSCRIPTEN__
                wakeInBrowser();
#endif
            });
    }
    Device::setQuitHandler([this] { quit(0); });
    if (window_)
        Device::setClipboardHandler([](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) != 0)
                Log::warn("Clipboard: the text could not be placed: {}", SDL_GetError());
        });
}

// Callbacks are cut first so none reaches a half-destroyed object. The driver goes before the
// world, and prefs are saved after it, so changes made during its teardown are included. SDL_Quit
// comes last; window_ is only tested there, not followed.
Runtime::~Runtime() {
    Device::setQuitHandler(nullptr);
    Device::setClipboardHandler(nullptr);
    world_->mainThread().setWake(nullptr);
    driver_.reset();
    world_.reset();
    PrefsStore::shared().save();
    if (window_) SDL_Quit();
}

void Runtime::frame() {
    if (driver_ && !driver_->beforeFrame(*this)) {
        if (!quitRequested_) quit(driver_->exitCode());
    }
    if (window_) pumpWindowEvents();
    if (world_->virtualClock()) {
        awaitOtherThreads();
        world_->step(kFixedFrame);
    } else
        world_->frame();
}

void Runtime::awaitOtherThreads() {
#ifndef __EMSCRIPTEN__
    // The longest a virtual clock waits for another thread's promised work: a thread that hangs
    // costs this much real time, then app time goes on without it.
    constexpr double kPromiseWaitSeconds = 10.0;
    // App time stands still while another thread works on what it promised the main thread (an
    // ad loading, its event on the way): on a virtual clock that work takes no app time, however
    // busy the machine. In the page the main thread may itself be what the work waits for.
    world_->mainThread().awaitPromises(kPromiseWaitSeconds);
#endif
}

// The first caller decides the exit code: quit(2) followed by quit(0) leaves 2.
void Runtime::quit(int exitCode) {
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Runtime::pace() {
    // Headless without --fast keeps app time in step with real time, like a device would.
    if (options_.fast || window_) return;
    using clock = std::chrono::steady_clock;
    // Set on the first call and shared by the whole process, so real time is counted from the
    // first paced frame.
    static const auto start = clock::now();
    double real = std::chrono::duration<double>(clock::now() - start).count();
    double app = world_->time().realtimeSinceStartup;
    // With app time at 2.000 s and real time at 1.990 s this sleeps 10 ms. When the app is behind
    // it does not sleep, and so catches up.
    if (app > real) std::this_thread::sleep_for(std::chrono::duration<double>(app - real));
}

// The nearer of the world's and the driver's due times. The driver is not asked when the world is
// already due, as nothing could be sooner.
double Runtime::secondsUntilDue() const {
    double due = world_->secondsUntilDue();
    if (driver_ && due > 0) due = std::min(due, driver_->secondsUntilDue(*this));
    return due;
}

bool Runtime::idle() {
    if (!idlePacing_ || quitRequested_) return false;
    const double due = secondsUntilDue();
    if (VirtualClock* virt = world_->virtualClock()) {
        const int frames = IdlePacing::framesToSkip(due, kFixedFrame);
        if (frames < 1) return false;
        awaitOtherThreads();
        virt->advance(frames * static_cast<double>(kFixedFrame));
    } else {
        // Asleep until the next frame is due (this frame's start plus `due`), as a virtual clock
        // skips to it: a frame woken earlier would find nothing to do. Input and work posted
        // from other threads end the wait early; the last milliseconds are slept exactly.
        const double wake =
            world_->time().realtimeSinceStartup + std::min(due, IdlePacing::kMaxRest);
        double left = wake - clock_->now();
        if (left < kFixedFrame) return false;
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>((left - 0.002) * 1000)) == 0) {
            left = wake - clock_->now();
            if (left > 0) SDL_Delay(static_cast<Uint32>(std::ceil(left * 1000)));
        }
    }
    world_->resumeAfterIdle();
    return true;
}

int Runtime::run(const std::string& mainScene, const std::function<void()>& afterFirstSceneLoad) {
    if (!world_->loadScene(mainScene)) {
        Log::error("Main scene '{}' could not be loaded", mainScene);
        return 1;
    }
    if (afterFirstSceneLoad) afterFirstSceneLoad();
#ifdef __EMSCRIPTEN__
    return runInBrowser();
#endif
    StopSignals signals;
    double limit = options_.maxSeconds;
    // QUILLO14_FRAME_TIMES=FILE: every frame's app time (seconds), work time (milliseconds,
    // pacing and sleep left out) and whether the screen took touches in it (1) or not (0, e.g. a
    // curtain over a scene change), a line each, written when the run ends. For frame budgets.
    const char* timesFile = std::getenv("QUILLO14_FRAME_TIMES");
    struct FrameTime {
        double at;
        float ms;
        bool touchable;
    };
    std::vector<FrameTime> times;
    while (!quitRequested_) {
        const auto began = std::chrono::steady_clock::now();
        // A frame takes the touches that arrived before it: touchable when they reach the scene
        // as it starts (the frame answering a tap counts; a scene loading behind the curtain,
        // lifted only at its end, does not).
        const bool touchable = !timesFile || !touchableProbe_ || touchableProbe_();
        frame();
        if (timesFile && times.size() < (1u << 20))
            times.push_back(
                {world_->time().realtimeSinceStartup,
                 std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - began)
                     .count(),
                 touchable});
        if (int sig = g_stopSignal) {
            Log::info("Signal {} received: quitting", sig);
            quit(0);
            break;
        }
        if (limit > 0 && world_->time().realtimeSinceStartup >= limit) {
            Log::info("Stopping after {} s of app time", limit);
            break;
        }
        if (idle()) continue;
        if (window_) {
            // The window paces itself to 60 frames a second.
            double target = world_->time().realtimeSinceStartup + kFixedFrame;
            double now = clock_->now();
            if (target > now) SDL_Delay(static_cast<Uint32>((target - now) * 1000));
        } else {
            pace();
        }
    }
    runQuitHooks();
    if (timesFile) {
        std::ofstream out(timesFile, std::ios::trunc);
        for (const FrameTime& t : times)
            out << t.at << ' ' << t.ms << ' ' << (t.touchable ? 1 : 0) << '\n';
        if (!out) Log::warn("Frame times could not be written to {}", timesFile);
    }
    return exitCode_;
}

void Runtime::runQuitHooks() {
    // However the run ends (a scenario, the time limit, the window, a signal), once.
    if (quitHooksRan_) return;
    // Set before the call, so a hook that leads back here does not start the hooks again.
    quitHooksRan_ = true;
    world_->applicationQuit();
}

// ---------------------------------------------------------------- window events

void Runtime::pumpWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    window_->handleResize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world_->applicationPause(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world_->applicationPause(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (e.type != SDL_MOUSEMOTION && e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) break;
                float wx = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
                float wy = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
                auto p = window_->windowToScreen({wx, wy});
                PointerButton b = PointerButton::Left;
                if (e.type != SDL_MOUSEMOTION) {
                    if (e.button.button == SDL_BUTTON_RIGHT)
                        b = PointerButton::Right;
                    else if (e.button.button == SDL_BUTTON_MIDDLE)
                        b = PointerButton::Middle;
                    else if (e.button.button != SDL_BUTTON_LEFT)
                        break;  // unknown buttons: ignored
                }
                int id = PointerEventData::mousePointerId(b);
                // Off the emulated screen: a release still ends the press where it was last seen.
                Vec2 sp = p ? events_->fromTopLeft(*p) : Vec2{-1, -1};
                if (e.type == SDL_MOUSEBUTTONDOWN && p) {
                    events_->down(id, sp, b);
                    mouseDown_ = true;
                } else if (e.type == SDL_MOUSEBUTTONUP) {
                    events_->up(id, sp);
                    mouseDown_ = false;
                } else if (e.type == SDL_MOUSEMOTION && mouseDown_ && p) {
                    events_->move(PointerEventData::mousePointerId(PointerButton::Left), sp);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    events_->back();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are normalised to the window.
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_->window(), &ww, &wh);
                auto p = window_->windowToScreen({e.tfinger.x * ww, e.tfinger.y * wh});
                int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                Vec2 sp = p ? events_->fromTopLeft(*p) : Vec2{-1, -1};
                if (e.type == SDL_FINGERDOWN && p) events_->down(id, sp, PointerButton::Touch);
                if (e.type == SDL_FINGERMOTION && p) events_->move(id, sp);
                if (e.type == SDL_FINGERUP) events_->up(id, sp);
                break;
            }
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- injected pointers

void Runtime::pressBack() {
    events_->back();
}

// Takes emulated screen pixels with the origin top-left and acts as a touch. Each finger needs its
// own pointerId, the same one for its down, move and up.
void Runtime::pointerDown(float x, float y, int pointerId) {
    events_->down(pointerId, events_->fromTopLeft({x, y}), PointerButton::Touch);
}
void Runtime::pointerMove(float x, float y, int pointerId) {
    events_->move(pointerId, events_->fromTopLeft({x, y}));
}
void Runtime::pointerUp(float x, float y, int pointerId) {
    events_->up(pointerId, events_->fromTopLeft({x, y}));
}

// ---------------------------------------------------------------- looking at the app

GameObject* Runtime::findByScenePath(const std::string& path) {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto inRoots = [&](const std::vector<GameObject*>& roots, const std::string& p) -> GameObject* {
        auto s = p.find('/');
        std::string root = p.substr(0, s);
        // Roots may share a name, so a root without the rest of the path does not end the search.
        for (auto* r : roots) {
            if (r->name() != root) continue;
            GameObject* g = s == std::string::npos ? r : r->find(p.substr(s + 1));
            if (g) return g;
        }
        return nullptr;
    };
    if (Scene* scene = world_->sceneByName(first); scene && !rest.empty())
        if (auto* g = inRoots(scene->rootObjects(), rest)) return g;
    if (auto* g = inRoots(world_->dontDestroyScene().rootObjects(), path)) return g;
    for (Scene* s : world_->loadedScenes())
        if (auto* g = inRoots(s->rootObjects(), path)) return g;
    return nullptr;
}

// An object named "Main Camera" wins at once; otherwise the lowest depth does, and on a tie the
// first one found. Cameras that are disabled, draw no world or render into a texture are passed
// over.
Camera* Runtime::mainCamera() {
    Camera* best = nullptr;
    for (Camera* c : world_->findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled() || !c->drawsWorld() || c->targetTexture()) continue;
        if (c->gameObject().name() == "Main Camera") return c;
        if (!best || c->depth() < best->depth()) best = c;
    }
    return best;
}

// Gives top-left pixels, which pointerDown() takes as they are. Empty when the object is missing
// or inactive, or when it is outside any canvas and there is no main camera.
std::optional<Vec2> Runtime::objectScreenCentre(const std::string& path) {
    GameObject* g = findByScenePath(path);
    if (!g || !g->activeInHierarchy()) return std::nullopt;
    Vec2 bottomLeft;
    if (auto* rt = g->getComponent<ui::RectTransform>(); rt && rt->canvas()) {
        bottomLeft = rt->screenCenter();
    } else {
        Camera* cam = mainCamera();
        if (!cam) return std::nullopt;
        Vec3 s = cam->worldToScreenPoint(g->transform().position());
        bottomLeft = {s.x, s.y};
    }
    return events_->fromTopLeft(bottomLeft);  // the flip is its own inverse
}

bool Runtime::saveScreenshot(const std::string& file, std::string* error) {
    Image img = render_->captureScreen();
    return PngCodec::writeFile(img, file, PngEncodeOptions::fast(), error);
}

namespace {
void dumpObject(GameObject* g, nlohmann::json& out, float screenHeight) {
    nlohmann::json o;
    o["path"] = g->path();
    o["active"] = g->activeSelf();
    o["activeInHierarchy"] = g->activeInHierarchy();
    Vec3 p = g->transform().position();
    o["position"] = {p.x, p.y, p.z};
    if (g->getComponent<ui::CanvasGroup>() || g->getComponentInParent<ui::CanvasGroup>())
        o["alpha"] = ui::CanvasGroup::effectiveAlpha(*g);
    // Where a UI object shows: screen pixels, origin top-left, as scenario commands go.
    if (auto* rt = g->getComponent<ui::RectTransform>(); rt && rt->canvas()) {
        const Rect r = rt->screenRect();
        o["screenRect"] = {r.x, screenHeight - r.y - r.height, r.width, r.height};
    }
    out.push_back(o);
    for (auto& c : g->children()) dumpObject(c.get(), out, screenHeight);
}
// True only when every byte reached the file and it closed cleanly (a full disk shows only at
// the flush or the close); otherwise `error` gets the system's reason.
bool writeText(const std::string& file, const std::string& text, std::string* error) {
    auto fail = [&](int err) {
        if (error) *error = std::strerror(err);
        return false;
    };
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return fail(errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok || fail(err);
}
}  // namespace

bool Runtime::dumpScene(const std::string& file, std::string* error) {
    nlohmann::json doc;
    doc["time"] = world_->time().time;
    doc["scenes"] = nlohmann::json::array();
    auto addScene = [&](Scene& s) {
        nlohmann::json sj;
        sj["name"] = s.name();
        sj["objects"] = nlohmann::json::array();
        for (auto* r : s.rootObjects())
            dumpObject(r, sj["objects"], static_cast<float>(render_->screenHeight()));
        doc["scenes"].push_back(sj);
    };
    for (Scene* s : world_->loadedScenes()) addScene(*s);
    addScene(world_->dontDestroyScene());
    return writeText(file, doc.dump(2), error);
}

bool Runtime::dumpPrefs(const std::string& file, std::string* error) {
    nlohmann::json doc = nlohmann::json::object();
    // A named pair: clang 14 (the browser build's) cannot capture a structured binding.
    for (auto& entry : PrefsStore::shared().values())
        std::visit([&](auto&& x) { doc[entry.first] = x; }, entry.second);
    return writeText(file, doc.dump(2), error);
}

bool Runtime::dumpLog(const std::string& file, std::string* error) {
    std::string text;
    for (auto& l : Log::recent()) text += l + "\n";
    return writeText(file, text, error);
}

}  // namespace engine
