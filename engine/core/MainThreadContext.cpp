/*
 * Passes work between threads through a mutex-guarded queue: post() appends and drain() takes the
 * whole batch, and both call out only after unlocking.
 */
#include "engine/core/MainThreadContext.h"

namespace engine {

void MainThreadContext::post(std::function<void()> work) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        wake = wake_;
    }
    // Called on a copy outside the lock, so the callback may use this context without deadlocking.
    if (wake) wake();
}

void MainThreadContext::setWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

size_t MainThreadContext::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Leaves queue_ empty, so work that posts more fills the next batch and not the one being
        // run.
        batch.swap(queue_);
    }
    for (auto& w : batch) w();
    return batch.size();
}

size_t MainThreadContext::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
