#include "engine/core/TaskPool.h"

#include "engine/core/Threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>

namespace engine {

int TaskPool::usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

TaskPool& TaskPool::shared() {
    static TaskPool pool(std::clamp(usableCores(), 1, kMaxThreads) - 1);
    return pool;
}

TaskPool::TaskPool(int workers) {
    if (!Threads::available()) workers = 0;  // the caller runs every task
    threads_.reserve(static_cast<size_t>(std::max(workers, 0)));
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

int TaskPool::drain(Job& job) {
    int finished = 0;
    for (int i = job.next.fetch_add(1, std::memory_order_relaxed); i < job.count;
         i = job.next.fetch_add(1, std::memory_order_relaxed)) {
        job.task(job.context, i);
        ++finished;
    }
    return finished;
}

TaskPool::Job* TaskPool::jobToHelp() {
    for (Job* job : jobs_)
        if (job->helpersLeft > 0 && job->next.load(std::memory_order_relaxed) < job->count)
            return job;
    return nullptr;
}

void TaskPool::run(int count, Task task, void* context, int helpers) {
    if (count <= 0) return;
    helpers = helpers < 0 ? workers() : std::min(helpers, workers());
    helpers = std::min(helpers, count - 1);
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i) task(context, i);
        return;
    }
    Job job(task, context, count, helpers);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(&job);
    }
    if (helpers == 1)
        wake_.notify_one();
    else
        wake_.notify_all();
    const int mine = drain(job);
    // Every worker that joined leaves it before the job (on this stack) goes away.
    std::unique_lock lock(mutex_);
    job.done += mine;
    job.helpersLeft = 0;
    done_.wait(lock, [&job] { return job.done == job.count && job.joined == 0; });
    jobs_.remove(&job);
}

void TaskPool::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Job* job = nullptr;
        wake_.wait(lock, [&] { return stop_ || (job = jobToHelp()) != nullptr; });
        if (stop_) return;
        --job->helpersLeft;
        ++job->joined;
        lock.unlock();
        const int finished = drain(*job);
        lock.lock();
        job->done += finished;
        --job->joined;
        if (job->joined == 0 && job->done == job->count) done_.notify_all();
    }
}

}  // namespace engine
