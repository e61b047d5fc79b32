#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace Tamsel::Quillo14 {

// A step of the autoplay bot's play: a C++20 coroutine that the bot resumes between frames.
// It waits through BotContext (frames, app seconds, a condition) and may co_await another
// BotTask, which then runs inside it. The bot lives outside the app, so this is not an engine
// routine: nothing in the world owns it, and it acts only through the runtime's pointer input.
class BotTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        FinalAwaiter() {}
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        BotTask get_return_object() { return BotTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    BotTask() = default;
    explicit BotTask(Handle h) : h_(h) {}
    BotTask(BotTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    BotTask& operator=(BotTask&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    BotTask(const BotTask&) = delete;
    BotTask& operator=(const BotTask&) = delete;
    ~BotTask() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    // Runs a top-level task up to its first wait.
    void start() {
        if (h_ && !h_.done()) h_.resume();
    }

    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_{};
};

}  // namespace Tamsel::Quillo14
