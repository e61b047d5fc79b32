#pragma once
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that help their callers run the pieces of a job: the bands of a frame, the
// strips of a picture. run() hands out indices 0..count-1 to the caller and to the workers free
// to help, and returns once every piece has finished, so nothing a piece touches is used after
// it returns. Several threads may run jobs at once (the main thread's frame and a picture
// painted ahead on another thread): a worker helps whichever job still has pieces left, and a
// caller always works on its own job, so no job waits for another to end.
class TaskPool {
public:
    // A piece of work; it must not throw (a caller that may fail catches inside its task).
    using Task = void (*)(void* context, int index);

    // At most this many threads a job, the caller's included.
    static constexpr int kMaxThreads = 4;

    // workers: threads beside the callers (0 runs everything on the caller).
    explicit TaskPool(int workers);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // The process's pool, made on first use: one thread for each core the process may use
    // (a taskset or a container limits them), at most kMaxThreads, the caller counting as one.
    static TaskPool& shared();
    // The cores this process may run on.
    static int usableCores();

    int workers() const { return static_cast<int>(threads_.size()); }
    // helpers: how many workers may join in at most (negative: all of them).
    void run(int count, Task task, void* context, int helpers = -1);

private:
    struct Job {
        Task task;
        void* context;
        int count;
        int helpersLeft;  // workers that may still join
        int joined = 0;   // workers inside it now
        int done = 0;     // pieces finished
        std::atomic<int> next{0};
        Job(Task t, void* c, int n, int h) : task(t), context(c), count(n), helpersLeft(h) {}
    };
    static int drain(Job& job);
    Job* jobToHelp();  // under mutex_
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;  // a job came or the pool stops
    std::condition_variable done_;  // a job's last piece finished or a worker left it
    std::list<Job*> jobs_;          // the jobs running now, oldest first
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
