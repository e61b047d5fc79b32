#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MainThreadContext.h"

namespace sdk::remote_config {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

template <class T>
class TaskSource;

// The result of an asynchronous SDK operation. Copies share one state. Continuations run once,
// when the task finishes: on the thread that finishes it, or at once on the attaching thread if
// it has finished already; continueWithOnMainThread posts them to a main-thread context instead.
template <class T = void>
class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    using Continuation = std::function<void(Task)>;

    TaskStatus status() const {
        std::lock_guard lock(s_->mutex);
        return s_->status;
    }
    // Finished in any way (as the tasks of the platform's own library report it).
    bool isCompleted() const { return status() != TaskStatus::Pending; }
    bool isFaulted() const { return status() == TaskStatus::Faulted; }
    bool isCanceled() const { return status() == TaskStatus::Cancelled; }
    bool isCompletedSuccessfully() const { return status() == TaskStatus::Completed; }
    // The fault's message; empty unless faulted.
    std::string error() const {
        std::lock_guard lock(s_->mutex);
        return s_->error;
    }
    // The result of a successfully completed task.
    template <class U = T>
    requires(!std::is_void_v<U>) U result()
    const {
        std::lock_guard lock(s_->mutex);
        return s_->result ? *s_->result : U{};
    }

    void continueWith(Continuation fn) const {
        {
            std::lock_guard lock(s_->mutex);
            if (s_->status == TaskStatus::Pending) {
                s_->continuations.push_back(std::move(fn));
                return;
            }
        }
        fn(*this);
    }
    // `context` must outlive the task's completion.
    void continueWithOnMainThread(engine::MainThreadContext& context, Continuation fn) const {
        continueWith([&context, fn = std::move(fn)](Task t) { context.post([fn, t] { fn(t); }); });
    }

    // Blocks until finished or `timeout` has passed; true when finished (tools and tests).
    bool wait(std::chrono::milliseconds timeout) const {
        std::unique_lock lock(s_->mutex);
        return s_->cv.wait_for(lock, timeout, [&] { return s_->status != TaskStatus::Pending; });
    }

    bool sameAs(const Task& other) const { return s_ == other.s_; }

private:
    friend class TaskSource<T>;
    struct State {
        mutable std::mutex mutex;
        std::condition_variable cv;
        TaskStatus status = TaskStatus::Pending;
        std::optional<Stored> result;
        std::string error;
        std::vector<Continuation> continuations;
    };
    explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}
    std::shared_ptr<State> s_;
};

// The producing side of a task. Only the first finishing call counts.
template <class T = void>
class TaskSource {
    using State = typename Task<T>::State;

public:
    TaskSource() : s_(std::make_shared<State>()) {}
    Task<T> task() const { return Task<T>(s_); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool setResult(U value) {
        return finish(TaskStatus::Completed, {}, [&](State& s) { s.result = std::move(value); });
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool setResult() {
        return finish(TaskStatus::Completed, {}, [](State&) {});
    }
    bool setException(std::string message) {
        return finish(TaskStatus::Faulted, std::move(message), [](State&) {});
    }
    bool setCancelled() {
        return finish(TaskStatus::Cancelled, {}, [](State&) {});
    }

    // A task finished already (operations that complete on the caller's thread).
    static Task<T> completed() requires std::is_void_v<T> {
        TaskSource s;
        s.setResult();
        return s.task();
    }
    static Task<T> faulted(std::string message) {
        TaskSource s;
        s.setException(std::move(message));
        return s.task();
    }

private:
    template <class Fill>
    bool finish(TaskStatus status, std::string error, Fill fill) {
        std::vector<typename Task<T>::Continuation> run;
        {
            std::lock_guard lock(s_->mutex);
            if (s_->status != TaskStatus::Pending) return false;
            fill(*s_);
            s_->status = status;
            s_->error = std::move(error);
            run.swap(s_->continuations);
        }
        s_->cv.notify_all();
        Task<T> t(s_);
        for (auto& fn : run) fn(t);
        return true;
    }
    std::shared_ptr<State> s_;
};

}  // namespace sdk::remote_config
