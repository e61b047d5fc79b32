#include "app/core/PictureDecoder.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadContext.h"
#include "engine/core/Threads.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14 {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

PictureDecoder& PictureDecoder::of(engine::World& world) {
    auto* d = world.system<PictureDecoder>();
    if (!d) d = world.addSystem<PictureDecoder>();
    d->world_ = &world;
    return *d;
}

namespace {
std::shared_ptr<engine::Texture> runJob(const PictureDecoder::Job& job, std::string& error) {
    try {
        return job(error);
    } catch (const std::exception& e) {
        // A picture that cannot be decoded (out of memory) must not take the app down.
        error = e.what();
        return nullptr;
    }
}
}  // namespace

PictureDecoder::PicturePtr PictureDecoder::post(Job job) {
    auto picture = std::make_shared<Picture>();
    engine::MainThreadContext& main = world_->mainThread();
    // Held until the result is queued for the main thread: app time on a virtual clock waits
    // for it, and the frame that moves on hands it over.
    auto promise = std::make_shared<engine::MainThreadContext::Promise>(main.promise());
    auto finish = [&main, picture, promise](std::shared_ptr<engine::Texture> texture,
                                            std::string error) {
        main.post([picture, texture = std::move(texture), error = std::move(error)] {
            if (texture) {
                picture->texture = texture;
                picture->complete();
            } else {
                picture->fail(error.empty() ? std::string("not decoded") : error);
            }
        });
        promise->release();
    };
    if (!engine::Threads::available()) {
        std::string error;
        auto texture = runJob(job, error);
        finish(std::move(texture), std::move(error));
        return picture;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({std::move(job), std::move(finish)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return picture;
}

void PictureDecoder::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

size_t PictureDecoder::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size() + (running_ ? 1 : 0);
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        std::string error;
        auto texture = runJob(task.job, error);
        lock.lock();
        // Posted under the lock: once the world's end has stopped this thread, nothing posts.
        if (!stopping_) task.finish(std::move(texture), std::move(error));
        task = {};
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace Tamsel::Quillo14
