#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

using namespace engine;

TEST(Event, RaisesInOrderAndSurvivesRemovalDuringRaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the lambda because the listener captures it by reference and reads it
    // during a raise, after add has filled it in.
    Event<int>::Handle selfHandle = 0;
    e.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    selfHandle = e.add([&](int v) {
        calls.push_back("b" + std::to_string(v));
        e.remove(selfHandle);
    });
    auto c = e.add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.raise(1);
    e.raise(2);
    // b removes itself in the middle of raise(1), yet c behind it still gets its turn. From
    // raise(2) on, b is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_TRUE(e.remove(c));
    EXPECT_FALSE(e.remove(c));
    EXPECT_EQ(e.count(), 1u);
}

TEST(Event, ListenerAddedDuringRaiseWaitsForNextRaise) {
    Event<> e;
    int late = 0;
    // Each raise adds one more inner listener. The second raise runs the one added by the first,
    // and the one it adds itself has to wait, so late ends at 1 and not 2.
    e.add([&] { e.add([&] { ++late; }); });
    e.raise();
    EXPECT_EQ(late, 0);
    e.raise();
    EXPECT_EQ(late, 1);
}

TEST(Random, BoundsOfDraws) {
    Random::seed(42);
    std::set<int> ints;
    // Both start well inside -2..3, so the closeness checks below can only pass through real draws
    // near each end.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Random::range(0, 4));
        float f = Random::range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));  // the upper bound never comes out
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(Random::range(3, 3), 3);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ShuffleKeepsElementsAndVaries) {
    Random::seed(7);
    std::vector<int> base{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 20; ++i) {
        auto v = base;
        Random::shuffleByGuid(v);
        auto sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, base);
        seen.insert(v);
    }
    // Ten elements have 3,628,800 orders, so repeats among 20 shuffles are rare. The bound still
    // leaves room for a few.
    EXPECT_GT(seen.size(), 15u);
}

TEST(Random, DrawDifferentStopsAfterAHundredDraws) {
    int draws = 0;
    EXPECT_EQ(Random::drawDifferent(3,
                                    [&] {
                                        ++draws;
                                        return 3;
                                    }),
              3);
    EXPECT_EQ(draws, 100);
    draws = 0;
    std::vector<int> seq{3, 3, 5};
    EXPECT_EQ(Random::drawDifferent(3, [&] { return seq[draws++]; }), 5);
    EXPECT_EQ(draws, 3);
}

TEST(WallClock, FormatsParsesAndFollowsTheVirtualClock) {
    VirtualClock c;
    auto start = WallClock::fromLocal({2026, 12, 22, 23, 30, 0, 0});
    WallClock wall(start, &c);
    EXPECT_EQ(WallClock::format(wall.localNow(), "yyyy-MM-dd HH:mm:ss"), "2026-12-22 23:30:00");
    c.advance(3600);
    EXPECT_EQ(WallClock::format(wall.localNow(), "yyyyMMdd_HHmmss"), "20261223_003000");
    wall.moveBy(std::chrono::hours(24));
    EXPECT_EQ(WallClock::format(wall.localNow(), "yyyy-MM-dd"), "2026-12-24");
    EXPECT_TRUE(WallClock::parseExact("2026-02-28", "yyyy-MM-dd").has_value());
    for (const char* bad :
         {"", "2026-2-28", "2026-02-30", "2026-02-28x", "abcd-ef-gh", "2025-02-29"})
        EXPECT_FALSE(WallClock::parseExact(bad, "yyyy-MM-dd").has_value()) << bad;
    EXPECT_TRUE(WallClock::parseExact("2024-02-29", "yyyy-MM-dd").has_value());
}

TEST(Log, SwitchSilencesEveryLevel) {
    LogCapture cap;
    Log::setStderr(false);
    Log::info("one {}", 1);
    Log::setEnabled(false);
    Log::info("two");
    Log::warn("two");
    Log::error("two");
    Log::setEnabled(true);
    Log::error("three");
    Log::setStderr(true);
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{"one 1", "three"}));
}

TEST(Time, DeltaIsClampedAndScaled) {
    World w;
    w.step(1.0f);
    // The one-second step exceeds the maximum, so deltaTime is cut while real time still counts
    // the whole second.
    EXPECT_FLOAT_EQ(w.time().deltaTime, w.time().maximumDeltaTime);
    EXPECT_NEAR(w.time().realtimeSinceStartup, 1.0, 1e-9);
    w.mutableTime().timeScale = 0.5f;
    w.step(0.1f);
    EXPECT_NEAR(w.time().deltaTime, 0.05f, 1e-6);
    EXPECT_NEAR(w.time().unscaledDeltaTime, 0.1f, 1e-6);
}

// What comes from outside can hold control characters: every line stays one line, and nothing
// reaches a terminal that could drive it. Text in other scripts is left as it is.
TEST(Log, ControlCharactersAreWrittenAsEscapes) {
    engine::LogCapture cap;
    engine::Log::info("got {}", std::string("a\nb\r\tc\x1b[31m\a\x7f\xc2\x9b|\xc2\xa9\0z", 20));
    engine::Log::info("{}", "ことば");
    const auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "got a\\nb\\r\\tc\\x1b[31m\\x07\\x7f\\u009b|\xc2\xa9\\x00z");
    EXPECT_EQ(lines[1], "ことば");
    const auto recent = engine::Log::recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back().find('\n'), std::string::npos);
}
