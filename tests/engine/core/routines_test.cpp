/*
 * Checks when coroutines started on a component run, wait, resume and get cut off. Starting one
 * runs its body at once up to the first wait, and the later parts run while the world is stepped
 * or advanced. A coroutine lambda reaches its captures through the lambda object, so each lambda
 * is held in a named local that lives for as long as its routine may still resume.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Probe.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Host : Component {};

// Lives as a local inside a coroutine, so the counter shows whether the coroutine's frame still
// exists or has been destroyed along with its locals.
struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() { --*alive; }
};
}  // namespace

TEST(Routines, RunUpToFirstWaitAtOnceThenResumeOnTime) {
    World w;
    auto* h = w.createObject("h")->addComponent<Host>();
    std::vector<std::pair<int, double>> marks;
    auto r = [&]() -> Routine {
        marks.push_back({0, w.time().time});
        co_await WaitForSeconds{0.5f};
        marks.push_back({1, w.time().time});
        co_await NextFrame{};
        marks.push_back({2, w.time().time});
    };
    h->startRoutine(r());
    ASSERT_EQ(marks.size(), 1u);
    // At 60 frames a second this is 27 frames, just short of the wait. The three single steps
    // below bring the count to 30.
    w.advance(0.45f);
    EXPECT_EQ(marks.size(), 1u);
    for (int i = 0; i < 3; ++i) w.step();  // frame 30 reaches 0.5 s
    ASSERT_EQ(marks.size(), 2u);
    // The tolerance absorbs rounding from adding up many frame lengths.
    EXPECT_GE(marks[1].second, 0.5 - 1e-6);
    uint64_t f = w.time().frameCount;
    w.step();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(w.time().frameCount, f + 1);
}

TEST(Routines, RealTimeIgnoresTimeScale) {
    World w;
    auto* h = w.createObject("h")->addComponent<Host>();
    // With a scale of zero, scaled time stands still, so the first routine can never finish its
    // wait however long the world is advanced.
    w.mutableTime().timeScale = 0;
    bool scaled = false, real = false;
    auto a = [&]() -> Routine {
        co_await WaitForSeconds{0.1f};
        scaled = true;
    };
    auto b = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        real = true;
    };
    h->startRoutine(a());
    h->startRoutine(b());
    w.advance(0.2f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
}

TEST(Routines, NestedRoutineRunsInsideItsCaller) {
    World w;
    auto* h = w.createObject("h")->addComponent<Host>();
    std::vector<int> order;
    auto inner = [&]() -> Routine {
        order.push_back(1);
        co_await WaitForSeconds{0.1f};
        order.push_back(2);
    };
    auto outer = [&]() -> Routine {
        order.push_back(0);
        // Awaiting a routine starts it at once, so 1 is recorded before startRoutine returns. The
        // caller goes on to 3 only when the inner body has ended.
        co_await inner();
        order.push_back(3);
    };
    h->startRoutine(outer());
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    w.advance(0.15f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // Both the inner and the outer routine must have left the scheduler, not merely finished their
    // bodies.
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST(Routines, CutOffWhenOwnerIsDestroyedOrDeactivatedAndLocalsAreDestroyed) {
    for (bool destroy : {true, false}) {
        World w;
        GameObject* go = w.createObject("h");
        auto* h = go->addComponent<Host>();
        int alive = 0, resumed = 0;
        auto inner = [&]() -> Routine {
            Counted c(&alive);
            co_await WaitForSeconds{1};
            ++resumed;
        };
        auto outer = [&]() -> Routine {
            Counted c(&alive);
            co_await inner();
            ++resumed;
        };
        h->startRoutine(outer());
        // One object in the outer frame and one in the inner frame, both suspended.
        EXPECT_EQ(alive, 2);
        if (destroy)
            w.destroy(go);
        else
            go->setActive(false);
        // The count is read only after a step, so the frames need not be gone the moment destroy
        // or setActive returns.
        w.step();
        EXPECT_EQ(alive, 0) << "destroy=" << destroy;
        // Switching the object back on must not revive the routine. The two seconds that follow go
        // well past its one-second wait, so a surviving routine would show up in resumed.
        if (!destroy) go->setActive(true);
        w.advance(2);
        EXPECT_EQ(resumed, 0) << "destroy=" << destroy;
    }
}

TEST(Routines, StopByHandleAndStartWhileInactiveIsRefused) {
    World w;
    GameObject* go = w.createObject("h");
    auto* h = go->addComponent<Host>();
    int resumed = 0;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds{0.1f};
        ++resumed;
    };
    RoutineHandle handle = h->startRoutine(r());
    EXPECT_TRUE(w.routines().running(handle));
    h->stopRoutine(handle);
    EXPECT_FALSE(w.routines().running(handle));
    go->setActive(false);
    // On an inactive object the returned handle tests false, and the body must not run later
    // either, even though the object is active again during the advance below.
    EXPECT_FALSE(h->startRoutine(r()));
    go->setActive(true);
    w.advance(0.3f);
    EXPECT_EQ(resumed, 0);
}

TEST(Routines, RoutineMayStopItselfAndStartOthers) {
    World w;
    auto* h = w.createObject("h")->addComponent<Host>();
    int after = 0, child = 0;
    auto other = [&]() -> Routine {
        ++child;
        co_await NextFrame{};
        ++child;
    };
    auto self = [&]() -> Routine {
        co_await NextFrame{};
        // The child runs to its first wait inside this call, which makes child 1. The stop on the
        // next line then cuts both the child and the routine that is running now, so the order of
        // the two calls matters.
        h->startRoutine(other());
        h->stopAllRoutines();
        ++after;  // runs to its next wait, then never resumes
        co_await NextFrame{};
        ++after;
    };
    h->startRoutine(self());
    w.advance(0.2f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(child, 1);
}

TEST(Routines, WaitUntilPredicate) {
    World w;
    auto* h = w.createObject("h")->addComponent<Host>();
    bool flag = false, done = false;
    auto r = [&]() -> Routine {
        // The predicate reads flag by reference and is asked again as frames pass, so a change
        // made between steps is noticed in the next one.
        co_await WaitUntil{[&] { return flag; }};
        done = true;
    };
    h->startRoutine(r());
    w.advance(0.1f);
    EXPECT_FALSE(done);
    flag = true;
    w.step();
    EXPECT_TRUE(done);
}
