// The frame loop in a page: the browser calls browserFrame() before each repaint. Idle pacing
// rests: the loop is paused (no frame callbacks at all) until something is due, the page sees
// an input event or another thread posts work. With --fast the virtual clock runs as many frames as
// fit in a repaint and only the last of them is drawn. When the run ends the page is told
// (Module.onRunEnd), after the quit hooks and the last save of the preferences.
#include <SDL.h>
#include <emscripten.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDisplay.h"
#include "engine/runtime/IdlePacing.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/PrefsStore.h"

// The page learns how the run ended.
// clang-format off
EM_JS(void, q14_run_ended, (int exitCode), {
    if (Module.onRunEnd) Module.onRunEnd(exitCode);
});

// Pauses the browser's frame callbacks for `ms`, or until the page sees input (Module.q14Wake).
// The listeners are the page's, in the capture phase, so they run before SDL's own handlers
// queue the event that the next frame reads.
EM_JS(void, q14_rest, (double ms), {
    if (!Module.q14Wake) {
        Module.q14Wake = function() {
            if (!Module.q14Resting) return;
            Module.q14Resting = false;
            clearTimeout(Module.q14RestTimer);
            Browser.mainLoop.resume();
        };
        const events = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart',
                        'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mousemove',
                        'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'blur',
                        'visibilitychange'];
        for (const ev of events)
            addEventListener(ev, function() { Module.q14Wake(); }, { capture: true, passive: true });
    }
    if (Module.q14Resting) clearTimeout(Module.q14RestTimer);
    Module.q14Resting = true;
    Browser.mainLoop.pause();
    Module.q14RestTimer = setTimeout(Module.q14Wake, ms);
});
// clang-format on

namespace engine {
namespace {
constexpr float kFixedFrame = 1.f / 60.f;
// Wall time a repaint may spend on frames of the virtual clock.
constexpr double kFastBudgetMs = 12;

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// Shorter rests go by the frame callback: pausing would cost more than it saves.
constexpr double kPauseAfterSeconds = 0.025;

bool inputWaiting() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}
}  // namespace

int Runtime::runInBrowser() {
    emscripten_set_main_loop_arg([](void* self) { static_cast<Runtime*>(self)->browserFrame(); },
                                 this, 0, /*simulate_infinite_loop=*/1);
    return exitCode_;  // not reached: the browser runs the loop
}

void Runtime::browserFrame() {
    if (quitRequested_) return finishInBrowser();
    const double limit = options_.maxSeconds;
    auto ended = [&] {
        if (limit > 0 && world_->time().realtimeSinceStartup >= limit) {
            Log::info("Stopping after {} s of app time", limit);
            quit(exitCode_);
        }
        return quitRequested_;
    };
    if (world_->virtualClock()) {
        const double start = emscripten_get_now();
        render_->setSkipUnseenFrames(true);
        while (!quitRequested_) {
            const bool last = emscripten_get_now() - start > kFastBudgetMs;
            if (last) render_->setSkipUnseenFrames(false);  // the one the page shows
            frame();
            if (ended() || last) break;
            idle();
        }
        render_->setSkipUnseenFrames(false);
        if (quitRequested_) finishInBrowser();
        return;
    }
    if (resting_) {
        const double left = restUntil_ - nowSeconds();
        if (left > 0 && !inputWaiting()) {
            // Woken by something that brought no event of the app's: rest on.
            if (left > kPauseAfterSeconds) q14_rest(left * 1000);
            return;
        }
        resting_ = false;
        world_->resumeAfterIdle();
    }
    frame();
    if (ended()) return finishInBrowser();
    if (idlePacing_) {
        const double rest = IdlePacing::restSeconds(secondsUntilDue(), kFixedFrame);
        if (rest > 0) {
            resting_ = true;
            restUntil_ = nowSeconds() + rest;
            if (rest > kPauseAfterSeconds) q14_rest(rest * 1000);
        }
    }
}

void Runtime::wakeInBrowser() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.q14Wake) Module.q14Wake();
    });
}

void Runtime::finishInBrowser() {
    emscripten_cancel_main_loop();
    runQuitHooks();
    PrefsStore::shared().save();
    q14_run_ended(exitCode_);
}

}  // namespace engine
