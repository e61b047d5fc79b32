// One frame of the tween manager with 10,000 live tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;

// Float properties through getter and setter; endless yoyo so every tween stays live.
void BM_FloatTweensFrame(benchmark::State& state) {
    World w;
    auto& tm = TweenManager::of(w);
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        // The getter and setter keep this raw pointer, so values is sized once and must not grow
        // while the tweens run.
        float* v = &values[i];
        // Durations run from 0.5 s to 1.1 s in seven steps, which spreads the turning points over
        // different frames instead of having all tweens reverse together.
        tm.to<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f + (i % 7) * 0.1f)
            .setLoops(-1, LoopType::Yoyo);
    }
    // One step before timing keeps any first-update work out of the measured frames.
    w.step(1.f / 60);
    for (auto _ : state) {
        w.step(1.f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatTweensFrame)->Unit(benchmark::kMicrosecond);

// Transform moves with their object's life token as target (the common game case).
void BM_TransformMovesFrame(benchmark::State& state) {
    World w;
    std::vector<GameObject*> objs;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* o = w.createObject("chip");
        // The x targets cycle through 0 to 9 while y is 2 throughout. At 1/60 s a step, one leg of
        // the yoyo takes about 60 frames.
        TransformTweens::move(o->transform(), {1.f * (i % 10), 2, 0}, 1.f)
            .setLoops(-1, LoopType::Yoyo);
        objs.push_back(o);
    }
    w.step(1.f / 60);
    for (auto _ : state) {
        w.step(1.f / 60);
        benchmark::DoNotOptimize(objs.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TransformMovesFrame)->Unit(benchmark::kMicrosecond);

// 1,000 looping sequences of ten tweens each (10,000 nested tweens).
void BM_SequencesFrame(benchmark::State& state) {
    World w;
    auto& tm = TweenManager::of(w);
    std::vector<float> values(kTweens, 0.f);
    // Each sequence owns ten consecutive slots: sequence 999 uses 9990 to 9999, so no two tweens
    // share a float.
    for (int s = 0; s < kTweens / 10; ++s) {
        Sequence seq = tm.sequence();
        for (int i = 0; i < 10; ++i) {
            float* v = &values[s * 10 + i];
            // Appended tweens run one after another, so ten of 0.1 s give a loop of one second and
            // each is active for about six frames.
            seq.append(tm.to<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.1f));
        }
        seq.setLoops(-1, LoopType::Restart).play();
    }
    w.step(1.f / 60);
    for (auto _ : state) {
        w.step(1.f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts all nested tweens, although a sequence moves about one of its ten at a time; the rate
    // is therefore not directly comparable with the flat benchmarks above.
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_SequencesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
