/*
 * Drives single tweens and delayed calls through a TweenManager and checks the values they write,
 * the callbacks they fire and when their handles go inactive. A tween is built with chained
 * settings, then the world is stepped by chosen amounts, so expected values follow from elapsed
 * time divided by duration. The fixture gives each test a fresh world and property; tests that
 * need more properties keep them as locals, which the tweens write to while the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
    // Members are initialised in declaration order, so the world must stay above the manager
    // reference that is taken from it.
    World w;
    TweenManager& tm = TweenManager::of(w);
    Prop p;
};

// Holds a value that tweens write through a pointer to this component.
struct Holder : Component {
    float value = 0;
};

// Starts a tween from inside update() at a chosen frame.
struct Starter : Component {
    int atFrame = 0;
    float duration = 0.5f;
    Prop* prop = nullptr;
    Tween made;
    void update() override {
        // The test is for equality so that one tween is made, in one frame; a "from this frame on"
        // test would start another in every later update. The property pointer must be set before
        // that frame because it is dereferenced here.
        if (static_cast<int>(world().time().frameCount) == atFrame)
            made = linear(TweenManager::of(world()), *prop, 1, duration);
    }
};

}  // namespace

TEST_F(TweenTest, RunsOverItsDurationFiresCallbacksAndIsDiscarded) {
    int starts = 0, updates = 0, completes = 0;
    Tween t = linear(tm, p, 10, 1)
                  .onStart([&] { ++starts; })
                  .onUpdate([&] { ++updates; })
                  .onComplete([&] { ++completes; });
    EXPECT_TRUE(t.active());
    EXPECT_TRUE(t.playing());
    w.step(0.25f);
    EXPECT_FLOAT_EQ(p.v, 2.5f);
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 7.5f);
    EXPECT_EQ(completes, 0);
    w.step(0.25f);
    EXPECT_EQ(p.v, 10.f);  // exactly the end value
    EXPECT_EQ(starts, 1);
    // The two direct steps account for two of these updates and advanceBy for the other four.
    EXPECT_EQ(updates, 6);  // one per frame
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(tm.count(), 0u);
    // A handle of a discarded tween does nothing.
    t.play().setDelay(1).restart();
    // Killing with completion would normally fire onComplete, so the count staying at 1 shows that
    // the stale handle is ignored.
    t.kill(true);
    w.step(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(p.v, 10.f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSettingsReset) {
    tm.to<float>(p.get(), p.set(), 1, 1);
    advanceBy(w, 0.5);
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75, while InQuad below gives 0.5 * 0.5 = 0.25, so
    // the value tells the two eases apart.
    EXPECT_FLOAT_EQ(p.v, 0.75f);

    tm.mutableSettings().defaultEase = Ease::InQuad;
    Prop q;
    tm.to<float>(q.get(), q.set(), 1, 1);
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(q.v, 0.25f);

    tm.mutableSettings().defaultLoopType = LoopType::Yoyo;
    Prop y;
    linear(tm, y, 1, 0.25f).setLoops(2);  // takes the default loop type
    // 0.4375 s is one cycle of 0.25 s plus 0.1875 s, or 0.75 of the second cycle. Going backward,
    // that is 1 - 0.75 = 0.25.
    advanceBy(w, 0.4375);
    EXPECT_FLOAT_EQ(y.v, 0.25f);  // on the way back (a restart would be at 0.75)

    // init() puts back the settings changed above, so the checks below compare against the
    // built-in defaults.
    tm.init();
    EXPECT_EQ(tm.settings().defaultEase, Ease::OutQuad);
    EXPECT_EQ(tm.settings().defaultLoopType, LoopType::Restart);
    EXPECT_TRUE(tm.settings().autoPlayTweens);
    EXPECT_FALSE(tm.settings().autoPlaySequences);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    int starts = 0;
    linear(tm, p, 10, 1).setDelay(0.5f).onStart([&] { ++starts; });
    Prop r;
    r.v = 1;
    // The relative end is also worked out when the delay ends: the value is 3 by then, so it runs
    // to 3 + 2 = 5. Taking the start at creation would give 1 + 2 = 3.
    linear(tm, r, 2, 1).setDelay(0.5f).setRelative();
    w.step(0.25f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(p.v, 0.f);
    p.v = 4;  // changed during the delay
    r.v = 3;
    w.step(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(p.v, 4.f);
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 7.f);  // 4 → 10, half way
    EXPECT_FLOAT_EQ(r.v, 4.f);  // 3 → 3 + 2, half way
    advanceBy(w, 0.5);
    EXPECT_EQ(p.v, 10.f);
    EXPECT_FLOAT_EQ(r.v, 5.f);
}

TEST_F(TweenTest, OnStartRunsBeforeTheStartValueIsTaken) {
    // A press pulse: onStart resets the value, the yoyo returns to that reset value.
    p.v = 0.5f;
    linear(tm, p, 0.9f, 0.5f).setLoops(2, LoopType::Yoyo).onStart([this] { p.v = 1; });
    w.step(0.25f);
    // onStart has set 1, so half way to 0.9 is 0.95. Had the start been taken before the callback,
    // the tween would run from 0.5 and show 0.7 here.
    EXPECT_FLOAT_EQ(p.v, 0.95f);
    stepTo(w, 1.0);
    EXPECT_EQ(p.v, 1.f);
}

TEST_F(TweenTest, LoopsRestartAndYoyoByCountOrEndless) {
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<double, float>> samples;  // (time, value); linear 0 → 1 over 1 s
        bool activeAtEnd;
    };
    // A sample exactly on a cycle's end belongs to that cycle, so a restart loop reads 1 at 1.0 s,
    // not 0. Yoyo cycles alternate: 10.25 s is in the eleventh cycle, which runs forward and gives
    // 0.25, and 11.5 s is in the twelfth, running backward.
    const Row rows[] = {
        {"restart x2",
         2,
         LoopType::Restart,
         {{0.5, .5f}, {1.0, 1.f}, {1.25, .25f}, {2.0, 1.f}},
         false},
        {"yoyo x2", 2, LoopType::Yoyo, {{0.5, .5f}, {1.0, 1.f}, {1.25, .75f}, {2.0, 0.f}}, false},
        {"yoyo x3", 3, LoopType::Yoyo, {{1.5, .5f}, {2.25, .25f}, {3.0, 1.f}}, false},
        {"yoyo endless", -1, LoopType::Yoyo, {{1.25, .75f}, {10.25, .25f}, {11.5, .5f}}, true},
        {"restart endless", -1, LoopType::Restart, {{3.5, .5f}, {50.25, .25f}}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world for each row starts its clock at 0, which lets the sample times be absolute.
        World world;
        auto& m = TweenManager::of(world);
        Prop q;
        int completes = 0;
        Tween t = linear(m, q, 1, 1).setLoops(row.loops, row.type).onComplete([&] { ++completes; });
        for (auto [at, value] : row.samples) {
            stepTo(world, at);
            EXPECT_NEAR(q.v, value, 1e-4f) << "at " << at;
        }
        EXPECT_EQ(t.active(), row.activeAtEnd);
        EXPECT_EQ(completes, row.activeAtEnd ? 0 : 1);
    }
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    w.mutableTime().timeScale = 0.5f;
    Prop u;
    linear(tm, p, 1, 1);
    linear(tm, u, 1, 1).setUpdate(true);
    int scaledCalls = 0, realCalls = 0;
    tm.delayedCall(0.5f, [&] { ++scaledCalls; });
    tm.delayedCall(
        0.5f, [&] { ++realCalls; }, true);
    // advanceBy counts real time. At time scale 0.5 the first half second is only 0.25 s of scaled
    // time, so the scaled call due at 0.5 s fires in the second half second, when real time has
    // reached 1 s.
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 0.25f);
    EXPECT_FLOAT_EQ(u.v, 0.5f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    advanceBy(w, 0.5);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(u.v, 1.f);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
}

TEST_F(TweenTest, KillCompletePauseAndPlay) {
    Prop a, b, c, d;
    int doneA = 0, doneB = 0, doneC = 0;
    Tween ta = linear(tm, a, 1, 1).onComplete([&] { ++doneA; });
    Tween tb = linear(tm, b, 1, 1).onComplete([&] { ++doneB; });
    Tween tc = linear(tm, c, 1, 1).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++doneC; });
    Tween td = linear(tm, d, 1, 1);
    w.step(0.25f);
    // A plain kill leaves the value at 0.25 and fires no onComplete, while kill(true) first jumps
    // to the end value and fires it. A paused tween keeps its elapsed time and its handle.
    ta.kill();
    tb.kill(true);
    td.pause();
    EXPECT_FALSE(td.playing());
    advanceBy(w, 1.0);  // tc now in its second (backward) cycle at 0.25 → value 0.75
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(b.v, 1.f);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(ta.active());
    EXPECT_FALSE(tb.active());
    EXPECT_FLOAT_EQ(d.v, 0.25f);  // paused
    td.play();
    w.step(0.25f);
    EXPECT_FLOAT_EQ(d.v, 0.5f);  // resumes where it stopped
    // Completing an endless tween ends its current cycle (a backward one: at the start value).
    tc.complete();
    EXPECT_EQ(c.v, 0.f);
    EXPECT_EQ(doneC, 1);
    EXPECT_FALSE(tc.active());
}

TEST_F(TweenTest, TweensOfOnePropertyRunSideBySide) {
    int done = 0;
    Tween first = linear(tm, p, 10, 1).onComplete([&] { ++done; });
    advanceBy(w, 0.5);
    // A new tween does not replace the one already writing the same property. The first ends at
    // 1.0 s and this one at 1.5 s, so both have completed by 2.0 s.
    Tween second = linear(tm, p, -10, 1).onComplete([&] { ++done; });
    w.step(0.25f);
    EXPECT_TRUE(first.active());
    EXPECT_TRUE(second.active());
    stepTo(w, 2.0);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(p.v, -10.f);  // the later tween writes last
}

TEST_F(TweenTest, KilledWhenTheTargetIsDestroyed) {
    GameObject* obj = w.createObject("holder");
    auto* h = obj->addComponent<Holder>();
    int completes = 0, calls = 0;
    Tween t = tm.to<float>([h] { return h->value; }, [h](float v) { h->value = v; }, 1, 1)
                  .setTarget(*h)
                  .onComplete([&] { ++completes; });
    Tween call = tm.delayedCall(0.5f, [h, &calls] {
                       h->value = -1;
                       ++calls;
                   }).setTarget(*obj);
    // The steps add up to 0.25 + 0.125 + 0.125 = 0.5 s, so the delayed call falls due in the very
    // frame after the object is gone. The lambdas hold a raw pointer, and setTarget is what ties
    // their life to the object's.
    w.step(0.25f);
    w.destroy(obj);
    w.step(0.125f);  // the object goes at the end of this frame
    w.step(0.125f);  // any access now would touch freed memory (ASan)
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(call.active());
    stepTo(w, 2.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tm.count(), 0u);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject* a = w.createObject("a");
    GameObject* b = w.createObject("b");
    Prop pa, pb, pc;
    Tween ta = linear(tm, pa, 1, 1).setTarget(*a);
    Tween tb = linear(tm, pb, 1, 1).setTarget(*b);
    Tween tc = linear(tm, pc, 1, 1);
    // Returns how many tweens were killed. The second argument completes them, so the value jumps
    // to 1 although no frame has run.
    EXPECT_EQ(tm.kill(a->lifeToken(), true), 1);
    EXPECT_EQ(pa.v, 1.f);
    EXPECT_FALSE(ta.active());
    EXPECT_TRUE(tb.active());
    // Two are left, including the one without a target, because the first was already removed
    // above.
    EXPECT_EQ(tm.killAll(), 2);
    EXPECT_FALSE(tb.active());
    EXPECT_FALSE(tc.active());
}

TEST_F(TweenTest, AutoPlaySettingForSingleTweens) {
    tm.mutableSettings().autoPlayTweens = false;
    Tween t = linear(tm, p, 1, 1);
    int calls = 0;
    tm.delayedCall(0.25f, [&] { ++calls; });  // delayed calls start regardless
    advanceBy(w, 0.5);
    EXPECT_EQ(p.v, 0.f);
    EXPECT_FALSE(t.playing());
    EXPECT_EQ(calls, 1);
    // Time spent waiting for play() does not count: half a second after it the tween is half way,
    // though a full second has passed since it was made.
    t.play();
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
}

TEST_F(TweenTest, ATweenStartedDuringAFrameCountsFromThatFrame) {
    auto* s = w.createObject("starter")->addComponent<Starter>();
    s->prop = &p;
    s->atFrame = 3;
    for (int i = 0; i < 3; ++i) w.step(0.125f);  // created during frame 3, at 0.375 s
    EXPECT_TRUE(s->made.active());
    EXPECT_EQ(p.v, 0.f);  // begun at its start, not a frame ahead
    w.step(0.125f);
    // One step of 0.125 s is a quarter of the 0.5 s duration. Counting from creation at 0.375 s,
    // the end falls at 0.875 s.
    EXPECT_FLOAT_EQ(p.v, 0.25f);
    stepTo(w, 0.875);
    EXPECT_EQ(p.v, 1.f);
    EXPECT_FALSE(s->made.active());
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceAndChains) {
    // A relative zero-length move then a relative move back, both made in one go.
    p.v = 100;
    tm.to<float>(p.get(), p.set(), -30, 0).setRelative();
    linear(tm, p, 30, 1).setRelative();
    // A frame of no length is enough to apply the zero-length move. The second tween must take its
    // start after that, at 70, to end at 100; starting from 100 it would end at 130.
    w.step(0.f);
    EXPECT_FLOAT_EQ(p.v, 70.f);
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 85.f);
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(p.v, 100.f);

    // A tween created in onComplete begins in the same frame.
    Prop q;
    linear(tm, q, 1, 0.25f).onComplete([&] { linear(tm, q, 0, 0.25f); });
    w.step(0.25f);
    EXPECT_EQ(q.v, 1.f);
    // The one tween left is the one made in onComplete. It reaches 0 after exactly one more 0.25 s
    // step, so no frame is lost between the two.
    EXPECT_EQ(tm.count(), 1u);
    w.step(0.25f);
    EXPECT_EQ(q.v, 0.f);
}

TEST_F(TweenTest, VectorAndColourValues) {
    Vec3 pos{1, 2, 3};
    Color col{0, 0, 0, 1};
    tm.to<Vec3>([&] { return pos; }, [&](Vec3 v) { pos = v; }, Vec3{3, 2, 1}, 1)
        .setEase(Ease::Linear);
    tm.to<Color>([&] { return col; }, [&](Color c) { col = c; }, Color{0.5f, 0.5f, 0.5f, 0.5f}, 1)
        .setEase(Ease::Linear)
        .setRelative();
    advanceBy(w, 0.5);
    EXPECT_FLOAT_EQ(pos.x, 2);
    EXPECT_FLOAT_EQ(pos.z, 2);
    EXPECT_FLOAT_EQ(col.r, 0.25f);
    // The relative end adds to every channel, alpha included: 1 + 0.5 half way is 1.25, so the
    // value is not clamped to 1.
    EXPECT_FLOAT_EQ(col.a, 1.25f);
    advanceBy(w, 0.5);
    EXPECT_EQ(pos, (Vec3{3, 2, 1}));
}
