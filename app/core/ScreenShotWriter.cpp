#include "app/core/ScreenShotWriter.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

ScreenShotWriter::~ScreenShotWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

ScreenShotWriter& ScreenShotWriter::of(engine::World& world) {
    if (auto* w = world.system<ScreenShotWriter>()) return *w;
    return *world.addSystem<ScreenShotWriter>();
}

void ScreenShotWriter::post(std::function<void()> job) {
    if (!engine::Threads::available()) {
        // Written at once, in the frame of the press: nothing else could write it.
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::error("CaptureScreenShot: write failed: {}", e.what());
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void ScreenShotWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

size_t ScreenShotWriter::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (running_ ? 1 : 0);
}

void ScreenShotWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Queued work is finished even when stopping: those are the child's pictures.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // A picture that cannot be made (out of memory) must not take the app down.
            engine::Log::error("CaptureScreenShot: write failed: {}", e.what());
        }
        job = nullptr;  // the picture's memory goes before the lock is taken again
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace Tamsel::Quillo14
