#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// gtest builds a new fixture for each test, so the world, its clock and the recorded times start
// afresh. w is declared before tm because tm is initialized from it.
struct SequenceTest : ::testing::Test {
    World w;
    TweenManager& tm = TweenManager::of(w);

    // A linear tween that records the world time of its start and completion under `name`.
    Tween traced(Prop& p, float end, float duration, const std::string& name) {
        // The name is captured by value since the callbacks run long after this call returns. The
        // times are read from the world's clock, so they are those of the frame in which the
        // callback ran.
        return linear(tm, p, end, duration)
            .onStart([this, name] { starts[name] = w.time().time; })
            .onComplete([this, name] { ends[name] = w.time().time; });
    }
    std::map<std::string, double> starts, ends;
};

struct SequenceHolder : Component {
    float value = 0;
};

}  // namespace

TEST_F(SequenceTest, AppendJoinPrependAndInsertPlaceOnTheTimeline) {
    Prop a, b, c, d, e;
    Sequence s = tm.sequence();
    s.append(traced(a, 1, 1, "a"))           // [0, 1] → after the prepend [0.5, 1.5]
        .join(traced(b, 1, 0.5f, "b"))       // with a
        .prepend(traced(c, 1, 0.5f, "c"))    // [0, 0.5], shifts a and b
        .insert(2, traced(d, 1, 0.5f, "d"))  // [2, 2.5]
        .join(traced(e, 1, 0.25f, "e"))      // with d
        .play();
    // The timeline ends with d, inserted at 2 and lasting 0.5; the gap after a ends at 1.5 counts
    // as part of the duration.
    EXPECT_DOUBLE_EQ(s.duration(), 2.5);
    stepTo(w, 3.0, 1.0 / 64);
    const std::map<std::string, std::pair<double, double>> expected = {
        {"a", {0.5, 1.5}}, {"b", {0.5, 1.0}}, {"c", {0, 0.5}}, {"d", {2, 2.5}}, {"e", {2, 2.25}}};
    for (const auto& [name, span] : expected) {
        SCOPED_TRACE(name);
        // Starts and ends land on the first frame at or after their time (frames of 1/64 s).
        EXPECT_NEAR(starts[name], span.first, 1.0 / 64 + 1e-6);
        // The check above allows a frame of error either way; this one rules out running early.
        EXPECT_GE(starts[name], span.first - 1e-6);
        EXPECT_NEAR(ends[name], span.second, 1.0 / 64 + 1e-6);
        EXPECT_GE(ends[name], span.second - 1e-6);
    }
    EXPECT_EQ(a.v, 1.f);
    EXPECT_EQ(e.v, 1.f);
    EXPECT_FALSE(s.active());
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireAtTheirTimes) {
    std::vector<std::pair<std::string, double>> fired;
    // The inner lambda copies n, because the parameter is gone once mark returns, and refers to
    // fired, which outlives the sequence's run.
    auto mark = [&](std::string n) { return [&, n] { fired.push_back({n, w.time().time}); }; };
    Prop p;
    Sequence s = tm.sequence();
    s.appendInterval(0.5f)
        .appendCallback(mark("after interval"))   // 0.5, then 0.75 after the prepend
        .append(linear(tm, p, 1, 0.5f))           // [0.75, 1.25]
        .insertCallback(0.25f, mark("inserted"))  // 0.5 after the prepend
        .prependInterval(0.25f)
        .appendCallback(mark("last"))  // 1.25
        .onComplete(mark("complete"))
        .play();
    // The default frame is 0.125 s and the expected times are multiples of it, so the callbacks
    // can be held to a tolerance of 1e-6.
    stepTo(w, 2.0);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0].first, "inserted");
    EXPECT_NEAR(fired[0].second, 0.5, 1e-6);
    EXPECT_EQ(fired[1].first, "after interval");
    EXPECT_NEAR(fired[1].second, 0.75, 1e-6);
    EXPECT_EQ(fired[2].first, "last");
    EXPECT_NEAR(fired[2].second, 1.25, 1e-6);
    // Both of the final marks fall at 1.25, and the callback on the timeline comes before the
    // sequence's own completion.
    EXPECT_EQ(fired[3].first, "complete");
    EXPECT_NEAR(fired[3].second, 1.25, 1e-6);
}

TEST_F(SequenceTest, StartsPausedAndOwnsItsTweens) {
    Prop p;
    Tween t = linear(tm, p, 1, 1);  // would run by itself
    Sequence s = tm.sequence().append(t);
    stepTo(w, 0.5);
    EXPECT_EQ(p.v, 0.f);
    EXPECT_FALSE(s.playing());
    EXPECT_EQ(tm.count(), 1u);  // only the sequence
    // Controls on a placed tween are the sequence's business.
    t.play();
    // Neither call has an effect: the tween stays active and p stays at 0 until the sequence
    // itself plays.
    t.complete();
    EXPECT_TRUE(t.active());
    EXPECT_EQ(p.v, 0.f);
    s.play();
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
    EXPECT_TRUE(t.playing());

    // With this setting a new sequence runs without a call to play, so q reaches 0.5 after half a
    // second.
    tm.mutableSettings().autoPlaySequences = true;
    Prop q;
    tm.sequence().append(linear(tm, q, 1, 1));
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(q.v, 0.5f);
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::tuple<double, float, float>> samples;  // (time, x, y)
        int callbacks;                                          // the callback at 1 s
        bool activeAtEnd;
    };
    // x: 0 → 1 over [0, 1], then y: 0 → 1 over [1, 2]; a callback at 1 s.
    const Row rows[] = {
        {"restart x2",
         2,
         LoopType::Restart,
         {{1.5, 1.f, .5f}, {2.25, .25f, 0.f}, {4.0, 1.f, 1.f}},
         2,
         false},
        {"yoyo x2",
         2,
         LoopType::Yoyo,
         {{1.5, 1.f, .5f}, {2.25, 1.f, .75f}, {3.5, .5f, 0.f}, {4.0, 0.f, 0.f}},
         1,
         false},
        {"restart endless", -1, LoopType::Restart, {{20.5, .5f, 0.f}}, 10, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a world of its own, so its sample times count from zero.
        World world;
        auto& m = TweenManager::of(world);
        Prop x, y;
        int calls = 0, completes = 0;
        Sequence s = m.sequence()
                         .append(linear(m, x, 1, 1))
                         .appendCallback([&] { ++calls; })
                         .append(linear(m, y, 1, 1))
                         .setLoops(row.loops, row.type)
                         .onComplete([&] { ++completes; })
                         .play();
        // In the yoyo row, 2.25 s is 0.25 s into the way back, so the timeline stands at 1.75: x
        // is still 1 and y is 0.75. With restart the same moment is 0.25 s into a new pass, so x
        // is 0.25 and y is back at 0.
        for (auto [at, vx, vy] : row.samples) {
            stepTo(world, at);
            EXPECT_NEAR(x.v, vx, 1e-4f) << "at " << at;
            EXPECT_NEAR(y.v, vy, 1e-4f) << "at " << at;
        }
        // The yoyo row counts one call, as the backward pass does not fire the callback again. The
        // endless row has passed it at 1, 3 and so on up to 19 s, which makes 10 calls by 20.5 s.
        EXPECT_EQ(calls, row.callbacks);
        EXPECT_EQ(s.active(), row.activeAtEnd);
        // An endless sequence does not complete; the others do so once, not once per loop.
        EXPECT_EQ(completes, row.activeAtEnd ? 0 : 1);
    }
}

TEST_F(SequenceTest, RewindAndRestartGoBackBeforeTheDelay) {
    Prop a, b;
    a.v = 5;
    int starts = 0;
    // The tween of zero length sets a to 0 when the delay is over, so a value of 5 shows that the
    // timeline has not begun or was fully undone.
    Sequence s = tm.sequence()
                     .prepend(tm.to<float>(a.get(), a.set(), 0, 0))  // set at time 0
                     .append(linear(tm, a, 1, 1))
                     .append(linear(tm, b, 1, 1))
                     .setDelay(0.5f)
                     .onStart([&] { ++starts; })
                     .play();
    stepTo(w, 2.0);  // 1.5 s into the timeline
    EXPECT_EQ(a.v, 1.f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    s.rewind();
    EXPECT_EQ(a.v, 5.f);  // as before the sequence ran
    EXPECT_EQ(b.v, 0.f);
    EXPECT_FALSE(s.playing());
    EXPECT_TRUE(s.active());
    // A rewound sequence stays paused: the second that passes here must not use up the delay.
    stepTo(w, 3.0);
    EXPECT_EQ(a.v, 5.f);
    s.play();
    stepTo(w, 3.25);  // still inside the delay again
    EXPECT_EQ(a.v, 5.f);
    // Play resumed at 3.0 and the delay ran until 3.5, so a is halfway through its first second.
    stepTo(w, 4.0);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    // Rewinding past the start makes onStart fire again on the next run.
    EXPECT_EQ(starts, 2);
    s.restart();
    EXPECT_TRUE(s.playing());
    EXPECT_EQ(a.v, 5.f);
    // Restart at 4.0 includes the delay, so the timeline begins at 4.5 and the zero-length tween
    // has just set a to 0. It then ends at 6.5, before the next check.
    stepTo(w, 4.5);
    EXPECT_EQ(a.v, 0.f);
    stepTo(w, 7.0);
    EXPECT_FALSE(s.active());
    EXPECT_EQ(a.v, 1.f);
    EXPECT_EQ(b.v, 1.f);
}

TEST_F(SequenceTest, StampLikeSequenceTakesStartValuesWhenEachStepBegins) {
    Prop scale, alpha, echoAlpha, echoScale;
    scale.v = 1;
    alpha.v = 0.2f;
    echoAlpha.v = 0.7f;
    echoScale.v = 1.1f;
    // Builds a tween of zero length, which acts as an assignment at its place on the timeline.
    auto set = [&](Prop& p, float v) { return tm.to<float>(p.get(), p.set(), v, 0); };
    Sequence s = tm.sequence();
    s.prepend(set(scale, 10))
        .append(linear(tm, alpha, 1, 0.2f))
        .join(linear(tm, scale, 1, 0.2f))
        .append(set(echoAlpha, 0.1f))
        .append(linear(tm, echoAlpha, 0, 0.8f))
        .join(linear(tm, echoScale, 1.5f, 0.8f))
        .play();
    // The two zero-length tweens add nothing: 0.2 s for the stamp and 0.8 s for the echo.
    EXPECT_NEAR(s.duration(), 1.0, 1e-6);
    w.step(0.05f);
    // 0.05 s of 0.2 s is a quarter of the way. Scale runs from 10 rather than from its original 1,
    // so its start value was read after the set at time 0, giving 7.75.
    EXPECT_NEAR(scale.v, 10 - 9 * 0.25f, 1e-4f);
    EXPECT_NEAR(alpha.v, 0.2f + 0.8f * 0.25f, 1e-4f);
    EXPECT_EQ(echoAlpha.v, 0.7f);  // not reached yet
    stepTo(w, 0.6);                // 0.4 s into the echo
    EXPECT_EQ(scale.v, 1.f);
    EXPECT_EQ(alpha.v, 1.f);
    // Halfway from 0.1 to 0. Had the start value been taken when the sequence was built, it would
    // be 0.7 and the result 0.35.
    EXPECT_NEAR(echoAlpha.v, 0.05f, 1e-4f);
    EXPECT_NEAR(echoScale.v, 1.3f, 1e-4f);  // grew from its value when it began
    stepTo(w, 1.0);
    EXPECT_EQ(echoAlpha.v, 0.f);
    EXPECT_EQ(echoScale.v, 1.5f);
    EXPECT_FALSE(s.active());
    // A finished sequence leaves the manager together with its tweens.
    EXPECT_EQ(tm.count(), 0u);
}

TEST_F(SequenceTest, NestedWaveSequencesRestartFromTheFirstWord) {
    // Eight words hop one after the other; the wave repeats every 1.21 s.
    std::vector<Prop> words(8);
    // The interval gives the joins below something to start with: each word begins at 0 along with
    // it and brings its own delay.
    Sequence wave = tm.sequence().appendInterval(0.2f);
    for (int k = 0; k < 8; ++k) {
        Sequence word = tm.sequence()
                            .appendInterval(0.13f * k)
                            .append(linear(tm, words[k], 15, 0.15f))
                            .append(linear(tm, words[k], 0, 0.15f));
        wave.join(word);
    }
    wave.setLoops(1000, LoopType::Restart);
    // The last word sets the length of a cycle: 7 * 0.13 s of waiting plus 0.3 s of hopping is
    // 1.21 s. Passing false leaves the loops out, and the next line includes all 1000.
    EXPECT_NEAR(wave.duration(false), 1.21, 1e-6);
    EXPECT_NEAR(wave.duration(), 1210, 1e-3);
    wave.play();
    stepTo(w, 0.5, 1.0 / 100);  // word 3 is at 0.11 s of its hop, word 4 not started
    EXPECT_NEAR(words[0].v, 0.f, 1e-4f);
    EXPECT_NEAR(words[3].v, 15 * 0.11f / 0.15f, 1e-3f);
    EXPECT_EQ(words[4].v, 0.f);
    stepTo(w, 1.21 + 0.1, 1.0 / 100);  // second cycle: word 0 hops again
    // 0.1 s into a rise of 0.15 s to 15 gives 10.
    EXPECT_NEAR(words[0].v, 10.f, 1e-3f);
    EXPECT_NEAR(words[7].v, 0.f, 1e-3f);
    // Hidden mid-cycle, shown again: the wave restarts from its first word.
    stepTo(w, 1.21 + 0.45, 1.0 / 100);
    wave.pause();
    // Word 2 starts at 0.26 s, so at 0.45 s it is on its way down at about 11. This makes sure
    // that the rewind has something to undo.
    EXPECT_GT(words[2].v, 1.f);
    wave.rewind();
    for (auto& p : words) EXPECT_EQ(p.v, 0.f);
    wave.play();
    stepTo(w, 1.21 + 0.45 + 0.1, 1.0 / 100);
    EXPECT_NEAR(words[0].v, 10.f, 1e-3f);
    // Word 1 waits 0.13 s, so it is still at rest 0.1 s after the restart.
    EXPECT_EQ(words[1].v, 0.f);
}

TEST_F(SequenceTest, RefusesWhatCannotBePlaced) {
    Prop p, q;
    Tween running = linear(tm, p, 1, 1);
    // One frame is enough to start the tween, and from then on a sequence no longer accepts it.
    w.step(0.25f);
    Sequence s = tm.sequence().append(linear(tm, q, 1, 1));
    s.append(running);  // already running on its own
    EXPECT_DOUBLE_EQ(s.duration(), 1.0);
    w.step(0.25f);
    // The refused tween must not be stopped or taken over: two frames of 0.25 s bring it to 0.5.
    EXPECT_FLOAT_EQ(p.v, 0.5f);  // still runs by itself

    s.append(s);  // itself
    // The refused additions leave s usable, so it can still be placed here. This placement is what
    // makes the next two calls on s fail.
    Sequence outer = tm.sequence().append(s);
    Sequence other = tm.sequence();
    other.append(s);      // already placed
    s.appendInterval(1);  // a placed sequence is fixed
    EXPECT_DOUBLE_EQ(s.duration(), 1.0);
    EXPECT_DOUBLE_EQ(outer.duration(), 1.0);
    EXPECT_DOUBLE_EQ(other.duration(), 0.0);

    outer.play();
    w.step(0.25f);
    // Once it has run a frame, the outer sequence keeps its timeline, and its duration stays at 1.
    outer.appendInterval(1);  // already started
    EXPECT_DOUBLE_EQ(outer.duration(), 1.0);
}

TEST_F(SequenceTest, KillCompleteAndUnscaledTime) {
    Prop a, b;
    int calls = 0, completes = 0;
    Tween inner = linear(tm, a, 1, 1);
    Sequence s = tm.sequence()
                     .append(inner)
                     .appendCallback([&] { ++calls; })
                     .append(linear(tm, b, 1, 1))
                     .onComplete([&] { ++completes; })
                     .setUpdate(true)
                     .play();
    // Scaled time now stands still. The sequence moves because of setUpdate(true), and advanceBy
    // still ends because it counts unscaled time.
    w.mutableTime().timeScale = 0;
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    // Completing from 0.5 s carries both tweens to their ends and fires the callback that lies
    // between them.
    s.complete();  // everything on the way runs
    EXPECT_EQ(a.v, 1.f);
    EXPECT_EQ(b.v, 1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.active());
    EXPECT_FALSE(inner.active());

    Prop c;
    Tween t2 = linear(tm, c, 1, 1);
    Sequence k = tm.sequence().append(t2).onComplete([&] { ++completes; }).setUpdate(true).play();
    advanceBy(w, 0.5);
    // Unlike complete, kill leaves c where it was, at 0.5, and does not call onComplete, so
    // completes keeps its earlier count of 1.
    k.kill();
    EXPECT_FALSE(k.active());
    EXPECT_FALSE(t2.active());
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(c.v, 0.5f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, KilledWhenANestedTargetIsDestroyed) {
    GameObject* obj = w.createObject("holder");
    auto* h = obj->addComponent<SequenceHolder>();
    int calls = 0;
    Sequence s =
        tm.sequence()
            .append(tm.to<float>([h] { return h->value; }, [h](float v) { h->value = v; }, 1, 1)
                        .setTarget(*h))
            .appendCallback([h, &calls] {
                h->value = 2;
                ++calls;
            })
            .play();
    advanceBy(w, 0.5);
    w.destroy(obj);
    w.step(0.25f);
    advanceBy(w, 0.5);  // past the callback's time: it must not run
    EXPECT_FALSE(s.active());
    EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, PunchSequenceRepeatedEndsAtRest) {
    Vec3 rot{0, 0, 5};
    Sequence s = tm.sequence()
                     .appendInterval(0.3f)
                     .append(tm.punch([&] { return rot; }, [&](Vec3 v) { rot = v; }, Vec3{0, 0, 20},
                                      0.8f, 10, 1))
                     .setLoops(3)
                     .play();
    // Three passes of 0.3 s of waiting and 0.8 s of punching.
    EXPECT_NEAR(s.duration(), 3.3, 1e-6);
    float furthest = 0;
    // There is no time limit here: the loop ends because the number of loops is finite.
    while (s.active()) {
        w.step(1.f / 60);
        furthest = std::max(furthest, std::abs(rot.z - 5));
    }
    EXPECT_GT(furthest, 10.f);
    // The comparison is exact, so the three punches may not leave a rounding error behind in the
    // rotation.
    EXPECT_EQ(rot, (Vec3{0, 0, 5}));
}

TEST_F(SequenceTest, YoyoRunsNestedLoopingSequencesBackwards) {
    // Inner: x 0 → 1 over 0.5 s, twice (restart). Outer: the inner one forth and back.
    Prop x;
    Sequence inner = tm.sequence().append(linear(tm, x, 1, 0.5f)).setLoops(2, LoopType::Restart);
    Sequence outer = tm.sequence().append(inner).setLoops(2, LoopType::Yoyo).play();
    const std::pair<double, float> samples[] = {
        {0.25, 0.5f}, {0.6, 0.2f}, {1.3, 0.4f}, {1.7, 0.6f}, {2.0, 0.f}};
    // At 0.6 s the inner sequence is 0.1 s into its second pass, so x is 0.2. At 1.3 s the outer
    // one is on its way back at position 0.7, which is 0.2 s into that same pass, so x is 0.4. At
    // 1.7 s position 0.3 lies in the first pass, so x is 0.6.
    for (auto [at, value] : samples) {
        stepTo(w, at, 0.05);
        EXPECT_NEAR(x.v, value, 1e-4f) << "at " << at;
    }
    EXPECT_FALSE(outer.active());
}
