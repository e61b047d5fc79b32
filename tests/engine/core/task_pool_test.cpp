// The engine's pool of helper threads: every piece of a job runs once, run() returns only when
// all have finished, and callers on several threads at once each get their own job done.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/TaskPool.h"

using engine::TaskPool;

namespace {

struct Hits {
    std::vector<std::atomic<int>> count;
    explicit Hits(size_t n) : count(n) {}
    static void task(void* self, int index) {
        static_cast<Hits*>(self)->count[static_cast<size_t>(index)]++;
    }
};

TEST(TaskPool, RunsEveryPieceOnceForAnyCountAndHelperLimit) {
    TaskPool pool(3);
    Hits hits(64);
    for (int run = 0; run < 300; ++run) {
        const int count = 1 + run % 64;
        const int helpers = run % 5 - 1;  // -1 (all), 0 (the caller alone) … 3
        for (auto& h : hits.count) h.store(0);
        pool.run(count, &Hits::task, &hits, helpers);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(hits.count[static_cast<size_t>(i)].load(), i < count ? 1 : 0)
                << "run " << run << " helpers " << helpers;
    }
}

TEST(TaskPool, WithoutWorkersTheCallerRunsEveryPieceInOrder) {
    TaskPool pool(0);
    struct Order {
        std::vector<int> seen;
        std::thread::id caller = std::this_thread::get_id();
        bool elsewhere = false;
    } order;
    pool.run(
        5,
        [](void* c, int i) {
            auto& o = *static_cast<Order*>(c);
            o.seen.push_back(i);
            o.elsewhere |= std::this_thread::get_id() != o.caller;
        },
        &order);
    EXPECT_EQ(order.seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(order.elsewhere);
}

// The main thread's frames and a picture painted ahead on another thread share one pool.
TEST(TaskPool, CallersOnSeveralThreadsAtOnceEachFinishTheirOwnJob) {
    TaskPool pool(2);
    constexpr int kCallers = 3, kRuns = 200, kPieces = 17;
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&] {
            Hits hits(kPieces);
            for (int run = 0; run < kRuns; ++run) {
                for (auto& h : hits.count) h.store(0);
                pool.run(kPieces, &Hits::task, &hits);
                for (auto& h : hits.count) wrong += h.load() != 1;
            }
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A piece may itself run a job on the same pool (a picture made of pictures): no deadlock,
// every inner piece runs once.
TEST(TaskPool, APieceMayRunAJobOfItsOwn) {
    TaskPool pool(2);
    struct Nest {
        TaskPool* pool;
        std::atomic<int> inner{0};
    } nest{&pool};
    pool.run(
        6,
        [](void* c, int) {
            auto& n = *static_cast<Nest*>(c);
            n.pool->run(
                4, [](void* ctx, int) { static_cast<Nest*>(ctx)->inner++; }, &n);
        },
        &nest);
    EXPECT_EQ(nest.inner.load(), 24);
}

TEST(TaskPool, TheSharedPoolIsSizedByTheUsableCores) {
    const int cores = TaskPool::usableCores();
    EXPECT_GE(cores, 1);
    EXPECT_EQ(TaskPool::shared().workers(), std::min(cores, TaskPool::kMaxThreads) - 1);
    EXPECT_EQ(&TaskPool::shared(), &TaskPool::shared());
}

}  // namespace

#if defined(__linux__)
#include <sys/resource.h>

#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>

#include "engine/core/Threads.h"

// Work ahead of need lowers its own thread only: the caller's priority stays as it was.
TEST(Threads, LoweringAThreadsPriorityLeavesTheOthersAlone) {
    auto niceOf = [](long tid) {
        errno = 0;
        return ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    };
    const long self = ::syscall(SYS_gettid);
    const int before = niceOf(self);
    int lowered = 0;
    bool ok = false;
    std::thread worker([&] {
        ok = engine::Threads::lowerPriorityOfThisThread();
        lowered = niceOf(::syscall(SYS_gettid));
    });
    worker.join();
    ASSERT_TRUE(ok);
    EXPECT_GE(lowered, 10);
    EXPECT_GE(lowered, before);
    EXPECT_EQ(niceOf(self), before);
}
#endif
