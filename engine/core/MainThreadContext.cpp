#include "engine/core/MainThreadContext.h"

#include <chrono>
#include <condition_variable>
#include <map>

namespace engine {

using PromiseClock = std::chrono::steady_clock;

struct MainThreadContext::Promises {
    std::mutex mutex;
    std::condition_variable released;
    std::map<long, PromiseClock::time_point> held;  // by id, the time each was given
    long next = 0;
};

MainThreadContext::MainThreadContext() : promises_(std::make_shared<Promises>()) {}
MainThreadContext::~MainThreadContext() = default;

MainThreadContext::Promise::Promise(Promise&& other) noexcept
    : promises_(std::move(other.promises_)), id_(other.id_) {}

MainThreadContext::Promise& MainThreadContext::Promise::operator=(Promise&& other) noexcept {
    if (this != &other) {
        release();
        promises_ = std::move(other.promises_);
        id_ = other.id_;
    }
    return *this;
}

void MainThreadContext::Promise::release() {
    if (!promises_) return;
    {
        std::lock_guard lock(promises_->mutex);
        promises_->held.erase(id_);
    }
    promises_->released.notify_all();
    promises_.reset();
}

MainThreadContext::Promise MainThreadContext::promise() {
    std::lock_guard lock(promises_->mutex);
    const long id = ++promises_->next;
    promises_->held.emplace(id, PromiseClock::now());
    return Promise(promises_, id);
}

bool MainThreadContext::awaitPromises(double seconds) {
    const auto bound = std::chrono::duration_cast<PromiseClock::duration>(
        std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    std::unique_lock lock(promises_->mutex);
    while (!promises_->held.empty()) {
        PromiseClock::time_point newest = PromiseClock::time_point::min();
        for (const auto& [id, given] : promises_->held) newest = std::max(newest, given);
        const PromiseClock::time_point until = newest + bound;
        if (PromiseClock::now() >= until) return false;
        promises_->released.wait_until(lock, until);
    }
    return true;
}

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
