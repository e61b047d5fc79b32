#include "sdk/ads/SdkThread.h"

#include <pthread.h>

#include <future>

#include "engine/core/Threads.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sdk::ads {

SdkThread::SdkThread(std::string name)
    : name_(std::move(name)), self_(std::make_shared<SdkThread*>(this)) {
    if (engine::Threads::available()) thread_ = std::thread([this] { run(); });
}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    } else {
        drain();
    }
    *self_ = nullptr;  // a drain still scheduled finds nobody
}

void SdkThread::post(std::function<void()> work) {
    bool schedule = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        schedule = !thread_.joinable() && !scheduled_;
        if (schedule) scheduled_ = true;
    }
    cv_.notify_one();
    if (schedule) scheduleDrain();
}

void SdkThread::flush() {
    if (isCurrent()) return;
    if (!thread_.joinable()) return drain();
    std::promise<void> done;
    auto f = done.get_future();
    post([&done] { done.set_value(); });
    f.wait();
}

bool SdkThread::isCurrent() const {
    if (!thread_.joinable()) return draining_;
    return std::this_thread::get_id() == thread_.get_id();
}

void SdkThread::scheduleDrain() {
#ifdef __EMSCRIPTEN__
    // Without threads the work runs on the page's thread, soon after, in posting order.
    emscripten_async_call(
        [](void* token) {
            auto* self = static_cast<std::shared_ptr<SdkThread*>*>(token);
            if (SdkThread* t = **self) t->drain();
            delete self;
        },
        new std::shared_ptr<SdkThread*>(self_), 0);
#endif
}

void SdkThread::drain() {
    if (draining_) return;  // work that flushes runs the rest itself
    draining_ = true;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                scheduled_ = false;
                break;
            }
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
    draining_ = false;
}

void SdkThread::run() {
#ifndef __EMSCRIPTEN__  // a web worker has no thread name to set
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
#endif
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

}  // namespace sdk::ads
