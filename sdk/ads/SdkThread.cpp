#include "sdk/ads/SdkThread.h"

#include <pthread.h>

#include <future>

namespace sdk::ads {

SdkThread::SdkThread(std::string name) : name_(std::move(name)), thread_([this] { run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void SdkThread::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    cv_.notify_one();
}

void SdkThread::flush() {
    if (isCurrent()) return;
    std::promise<void> done;
    auto f = done.get_future();
    post([&done] { done.set_value(); });
    f.wait();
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
