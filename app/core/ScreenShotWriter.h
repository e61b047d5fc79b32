#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Tamsel::Quillo14 {

// One worker thread that encodes and writes album pictures in the order they were taken, so the
// frame of the press only pays for the render and the read-back. It lives with its world (a
// system of it); when the world ends, work still queued is finished before the thread stops,
// so no picture taken just before quitting is lost.
class ScreenShotWriter : public engine::System {
public:
    ScreenShotWriter() = default;
    ~ScreenShotWriter() override;
    ScreenShotWriter(const ScreenShotWriter&) = delete;
    ScreenShotWriter& operator=(const ScreenShotWriter&) = delete;

    // The writer of `world`, added on first use.
    static ScreenShotWriter& of(engine::World& world);

    // Queues a job; jobs run one at a time, in posting order. The thread starts on first use.
    void post(std::function<void()> job);
    // Returns once every job posted before the call has finished.
    void waitIdle();
    // Jobs queued or running.
    size_t pending() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job is out of the queue and not finished yet
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Tamsel::Quillo14
