#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/runtime/FrameDriver.h"
#include "engine/runtime/RuntimeOptions.h"

namespace engine {

class Camera;
class EventSystem;
class RenderSystem;
class WindowDisplay;

// Owns one run of the app: the world with every engine system, the display (window or
// headless), the data folder, the frame loop, and the driver (scenario or bot) if any.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    const RuntimeOptions& options() const { return options_; }
    RenderSystem& render() { return *render_; }
    EventSystem& events() { return *events_; }
    bool windowed() const { return window_ != nullptr; }

    void setDriver(std::unique_ptr<FrameDriver> driver) { driver_ = std::move(driver); }
    // Tells the frame-times record (QUILLO14_FRAME_TIMES) whether the child could touch the
    // screen in a frame; without one every frame counts as touchable.
    void setTouchableProbe(std::function<bool()> probe) { touchableProbe_ = std::move(probe); }

    // Loads the main scene and runs frames until the app quits, the driver finishes, the window
    // closes, SIGTERM or SIGINT arrives, or --max-seconds of app time have passed; then runs the
    // quit hooks once. Returns the exit status.
    // `afterFirstSceneLoad` runs once the main scene is open, before its first frame.
    int run(const std::string& mainScene, const std::function<void()>& afterFirstSceneLoad = {});
    // One frame (drivers and tests): advances the clock by one fixed step when it is virtual.
    void frame();
    // Ends the run after the current frame with this status (the quit hooks run then).
    void quit(int exitCode = 0);
    bool quitting() const { return quitRequested_; }

    // ---- pointer input in screen pixels with the origin top-left (as screenshots read)
    void pointerDown(float x, float y, int pointerId = 0);
    void pointerMove(float x, float y, int pointerId = 0);
    void pointerUp(float x, float y, int pointerId = 0);
    // The device's back key.
    void pressBack();

    // ---- what scenarios and bots look at
    // The screen centre (top-left origin) of an active object given by "Scene/Root/child/..."
    // (or "Root/child/..." for an object kept across scene loads); nothing when absent or
    // inactive. UI objects use their rect, world objects their position through the main camera.
    std::optional<Vec2> objectScreenCentre(const std::string& path);
    GameObject* findByScenePath(const std::string& path);
    Camera* mainCamera();
    bool saveScreenshot(const std::string& file, std::string* error = nullptr);
    // Each is true only when the whole file was written; else `error` (if given) says why.
    bool dumpScene(const std::string& file, std::string* error = nullptr);
    bool dumpPrefs(const std::string& file, std::string* error = nullptr);
    bool dumpLog(const std::string& file, std::string* error = nullptr);

private:
    void pumpWindowEvents();
    void pace();
    void awaitOtherThreads();
    void runQuitHooks();
    // Real seconds until the world or the driver next needs a frame (0: the next one).
    double secondsUntilDue() const;
    // After a frame with nothing due for a while: sleeps (a window) or skips frames (the
    // virtual clock) until shortly before it is; returns whether it did.
    bool idle();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: frames run from its frame callback (RuntimeWeb.cpp).
    int runInBrowser();
    void browserFrame();
    void finishInBrowser();
    // Wakes the page's loop from its rest (any thread).
    static void wakeInBrowser();
    bool resting_ = false;
    double restUntil_ = 0;
#endif

    RuntimeOptions options_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<WallClock> wall_;
    std::unique_ptr<World> world_;
    WindowDisplay* window_ = nullptr;
    RenderSystem* render_ = nullptr;
    EventSystem* events_ = nullptr;
    std::unique_ptr<FrameDriver> driver_;
    std::function<bool()> touchableProbe_;
    bool quitRequested_ = false;
    bool quitHooksRan_ = false;
    int exitCode_ = 0;
    bool mouseDown_ = false;
    double pacedUntil_ = 0;
    bool idlePacing_ = false;
};

}  // namespace engine
