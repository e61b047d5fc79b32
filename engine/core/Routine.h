#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class RoutineScheduler;
struct RoutineTask;

// A timed routine: a C++20 coroutine returning Routine. It runs on the main thread, waits with
// co_await on the awaiters below, and may co_await another Routine (which runs inside it).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it inside the caller's routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().task = parent.promise().task;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    Handle h_{};
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledUntil, RealUntil, Operation, Predicate } kind = Kind::None;
    double until = 0;
    AsyncOp operation;
    std::function<bool()> predicate;
};

struct RoutineTask {
    uint64_t id = 0;
    std::weak_ptr<const void> ownerLife;  // empty when owned by the world
    const class Component* owner = nullptr;
    Routine root;
    Routine::Handle resumePoint{};
    RoutineWait wait;
    uint64_t waitFrame = 0;  // frame in which the wait began
    RoutineScheduler* scheduler = nullptr;
    bool finished = false;
};

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void suspendOn(Routine::Handle h, RoutineWait wait);
}

// Every awaiter has a user-declared constructor: g++ 12 destroys aggregate temporaries of a
// co_await expression twice, which a constructor avoids.

// Wait this many seconds of scaled time (at least one frame).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Wait this many seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Wait for the next frame.
struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::suspendOn(h, {RoutineWait::Kind::Frame}); }
    void await_resume() const noexcept {}
};

// Wait until the operation is done (it may have failed: check it afterwards).
struct WaitFor {
    explicit WaitFor(AsyncOp op) : operation(std::move(op)) {}
    AsyncOp operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) {
        RoutineWait w{RoutineWait::Kind::Operation};
        w.operation = operation;
        detail::suspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Wait until the predicate holds (checked once a frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        RoutineWait w{RoutineWait::Kind::Predicate};
        w.predicate = predicate;
        detail::suspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
