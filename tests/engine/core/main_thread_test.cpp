#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/World.h"

using namespace engine;

TEST(MainThreadContext, PostsFromManyThreadsRunOnTheMainThreadInPostingOrderPerThread) {
    World w;
    constexpr int kThreads = 4, kEach = 500;
    // Needs no lock, because callbacks run inside step on this thread; allOnMain verifies that.
    std::vector<std::pair<int, int>> ran;
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                w.mainThread().post([&, t, i] {
                    allOnMain &= std::this_thread::get_id() == mainId;
                    ran.push_back({t, i});
                });
        });
    // Steps while the threads are still posting, so adding and draining overlap. The frame limit
    // turns a lost post into a failure instead of an endless loop.
    for (int frames = 0; ran.size() < kThreads * kEach && frames < 100000; ++frames) w.step();
    for (auto& th : threads) th.join();
    w.step();
    ASSERT_EQ(ran.size(), size_t(kThreads * kEach));
    EXPECT_TRUE(allOnMain);
    // Posts of different threads may interleave freely, but each thread's own numbers must arrive
    // as 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    for (auto [t, i] : ran) {
        ASSERT_EQ(i, next[t]);
        ++next[t];
    }
}

TEST(MainThreadContext, WorkPostedDuringADrainRunsNextFrame) {
    World w;
    int second = 0;
    // The inner post arrives while the queue is being drained. Leaving it for the next frame keeps
    // work that reposts itself from holding one frame forever.
    w.mainThread().post([&] { w.mainThread().post([&] { ++second; }); });
    w.step();
    EXPECT_EQ(second, 0);
    w.step();
    EXPECT_EQ(second, 1);
}

TEST(MainThreadContext, EveryPostWakesASleepingLoopAndWorkPendingKeepsTheWorldBusy) {
    World w;
    std::atomic<int> wakes{0};
    w.mainThread().setWake([&] { wakes.fetch_add(1); });
    EXPECT_GT(w.secondsUntilDue(), 0);  // nothing to do
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) w.mainThread().post([] {});
        });
    for (auto& th : threads) th.join();
    // Four threads times 50 posts, with no step in between: wakes aren't merged even when work is
    // already waiting.
    EXPECT_EQ(wakes.load(), 200);
    EXPECT_EQ(w.secondsUntilDue(), 0);  // the posted work needs a frame
    w.step();
    EXPECT_GT(w.secondsUntilDue(), 0);
    w.mainThread().setWake(nullptr);
    w.mainThread().post([] {});
    EXPECT_EQ(wakes.load(), 200);
}

TEST(MainThreadContext, PromisesHoldAWaitUntilReleasedFromAnotherThreadOrTooOld) {
    MainThreadContext context;
    EXPECT_TRUE(context.awaitPromises(0));  // none held: no wait at all
    {
        auto promise = context.promise();
        // Held and never released: the wait gives up once the promise is older than its bound.
        EXPECT_FALSE(context.awaitPromises(0.01));
        auto moved = std::move(promise);
        promise.release();  // moved from: releases nothing
        EXPECT_FALSE(context.awaitPromises(0));
    }
    EXPECT_TRUE(context.awaitPromises(0));  // let go with its scope

    // Released by the thread that keeps it, after that thread's post: the wait ends with the
    // release (the bound is far beyond any machine's delay) and the post is there to drain.
    std::atomic<bool> posted{false};
    auto promise = std::make_shared<MainThreadContext::Promise>(context.promise());
    std::thread worker([&, promise] {
        context.post([&] { posted = true; });
        promise->release();
    });
    promise.reset();
    EXPECT_TRUE(context.awaitPromises(600));
    worker.join();
    EXPECT_EQ(context.drain(), 1u);
    EXPECT_TRUE(posted.load());
}
