#pragma once
// Internal to the module: a few threads that help the caller run the bands of one frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// run() hands out task indices 0..count-1 to the workers and the calling thread and returns
// once every task has finished, so nothing a task touches is used after run() returns. One
// caller at a time (the main thread).
class BandPool {
public:
    using Task = void (*)(void* context, int index);

    // workers: threads beside the caller (0 runs everything on the caller).
    explicit BandPool(int workers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int workers() const { return static_cast<int>(threads_.size()); }
    void run(int count, Task task, void* context);

private:
    void workerLoop();
    void drain(Task task, void* context, int count);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t generation_ = 0;
    bool stop_ = false;
    Task task_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;
    int busy_ = 0;  // workers still in the current run
    std::atomic<int> next_{0};
    std::vector<std::thread> threads_;
};

}  // namespace engine
