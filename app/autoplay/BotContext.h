#pragma once
#include <coroutine>
#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/BotTask.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace Tamsel::Quillo14 {

// What the autoplay bot sees and does: it looks at the screen through scene paths and object
// positions (as a scenario does) and acts only with pointer events, one per frame, like a
// finger. It also keeps the bot's current wait and its failure, if any.
class BotContext {
public:
    // What a task waits for; resumes it when the condition holds (true) or the time is up (false).
    class Waiter {
    public:
        Waiter(BotContext& ctx, std::function<bool()> until, double timeoutSeconds, int minFrames)
            : ctx_(ctx),
              until_(std::move(until)),
              timeout_(timeoutSeconds),
              minFrames_(minFrames) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h);
        bool await_resume() const noexcept { return !ctx_.timedOut_; }

    private:
        BotContext& ctx_;
        std::function<bool()> until_;
        double timeout_;
        int minFrames_;
    };

    // ---- driving (the bot calls these before every frame)
    void attach(engine::Runtime& runtime) { runtime_ = &runtime; }
    // Resumes the waiting task when its wait is over.
    void poll();
    engine::Runtime& runtime() const { return *runtime_; }

    // ---- waiting
    Waiter frames(int n);
    Waiter seconds(double s);
    // Until `condition` holds, checked once a frame; false on time-out.
    Waiter until(std::function<bool()> condition, double timeoutSeconds);
    // App time (virtual with --fast).
    double now() const;

    // ---- failure: the run ends with exit status 1 and the message on standard error
    void fail(const std::string& message);
    bool failed() const { return failed_; }
    void note(const std::string& message) const;

    // ---- looking
    engine::GameObject* find(const std::string& scenePath) const;
    // The path ("Scene/Root/…") of the first object named `name` in the scene (depth first;
    // active ones before inactive ones), or empty. Lets a strategy find a button wherever the
    // shared game content puts it.
    std::string pathOf(const std::string& scene, const std::string& name) const;
    bool sceneLoaded(const std::string& name) const;
    // Active, fully opaque and operable (every canvas group above lets it be used).
    bool shown(const std::string& scenePath) const;
    // Invisible or gone (an object that does not exist counts as hidden).
    bool hidden(const std::string& scenePath) const;
    // Neither the transition curtain, the loading layer, a full-screen ad nor a dialog is in
    // the way.
    bool screenClear() const;
    // Top-left screen pixels of an object, or of a world point through the main camera.
    std::optional<engine::Vec2> centre(const std::string& scenePath) const;
    std::optional<engine::Vec2> screenOf(engine::Vec3 world) const;

    // ---- acting (pointer events, top-left screen pixels)
    BotTask tap(engine::Vec2 at);
    // Taps an object once it is shown; fails after `timeoutSeconds`.
    BotTask tapWhenShown(std::string scenePath, double timeoutSeconds);
    // Down, `moves` moves along the way (one a frame), a little wiggle at the end so the piece
    // catches up with the finger, then up.
    BotTask drag(engine::Vec2 from, engine::Vec2 to, int moves);
    // The bot's own finger is on the screen (a tap or a drag under way).
    bool fingerDown() const { return fingerDown_; }

private:
    engine::Runtime* runtime_ = nullptr;
    std::coroutine_handle<> waiting_;
    std::function<bool()> until_;
    double deadline_ = 0;
    int framesLeft_ = 0;
    bool timedOut_ = false;
    bool failed_ = false;
    bool fingerDown_ = false;
};

}  // namespace Tamsel::Quillo14
