// The frame loop in a page: the browser calls browserFrame() before each repaint. Idle pacing
// rests by returning at once until something is due, input arrives or another thread posts
// work. With --fast the virtual clock runs as many frames as fit in a repaint and only the last
// of them is drawn. When the run ends the page is told (Module.onRunEnd), after the quit hooks
// and the last save of the preferences.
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
// clang-format on

namespace engine {
namespace {
constexpr float kFixedFrame = 1.f / 60.f;
// Wall time a repaint may spend on frames of the virtual clock.
constexpr double kFastBudgetMs = 12;

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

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
        if (nowSeconds() < restUntil_ && !inputWaiting()) return;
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
        }
    }
}

void Runtime::finishInBrowser() {
    emscripten_cancel_main_loop();
    runQuitHooks();
    PrefsStore::shared().save();
    q14_run_ended(exitCode_);
}

}  // namespace engine
