#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/AsyncOperation.h"
#include "engine/core/System.h"

namespace engine {
class Texture;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

// One worker thread that reads and decodes pictures (album pages, the sticker game's pictures)
// in the order asked, so the frame of a tap pays for none of it. Each result completes on the
// main thread in a later frame; on a virtual clock app time waits for it, so a scripted run shows
// the same frames as one that decoded at once. It lives with its world (a system of it); work
// still queued when the world ends is dropped.
class PictureDecoder : public engine::System {
public:
    // A decode under way: completes with its texture, or fails with the reason.
    class Picture : public engine::AsyncOperation {
    public:
        std::shared_ptr<engine::Texture> texture;  // set once complete
    };
    using PicturePtr = std::shared_ptr<Picture>;
    // Runs on the worker: the texture, or null with `error` saying why.
    using Job = std::function<std::shared_ptr<engine::Texture>(std::string& error)>;

    PictureDecoder() = default;
    ~PictureDecoder() override;
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The decoder of `world`, added on first use.
    static PictureDecoder& of(engine::World& world);

    // Main thread only. Where threads cannot start, the job runs at once (the picture still
    // completes in the next frame).
    PicturePtr post(Job job);
    // Returns once every job posted before the call has run and posted its result (tests).
    void waitIdle();
    size_t pending() const;

private:
    struct Task {
        Job job;
        std::function<void(std::shared_ptr<engine::Texture>, std::string)> finish;
    };
    void run();

    engine::World* world_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Tamsel::Quillo14
