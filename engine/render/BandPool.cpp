#include "engine/render/BandPool.h"

#include "engine/core/Threads.h"

namespace engine {

BandPool::BandPool(int workers) {
    if (!Threads::available()) workers = 0;  // the caller draws every band
    threads_.reserve(static_cast<size_t>(workers > 0 ? workers : 0));
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { workerLoop(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void BandPool::drain(Task task, void* context, int count) {
    // Each thread stops at its first index past the end: 4 tasks on 3 threads leave the counter at
    // 7.
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        task(context, i);
}

void BandPool::run(int count, Task task, void* context) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) task(context, i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = task;
        context_ = context;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        // Counts idle workers too: one waking late with the old task would otherwise draw indices
        // from the next run.
        busy_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    drain(task, context, count);
    // Every worker checks in before the caller's context may go away.
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void BandPool::workerLoop() {
    uint64_t seen = 0;
    for (;;) {
        Task task;
        void* context;
        int count;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            task = task_;
            context = context_;
            count = count_;
        }
        drain(task, context, count);
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace engine
