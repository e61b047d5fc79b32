// One frame (World::step) with 10,000 timed routines waiting on WaitForSeconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kRoutines = 10000;

struct Owner : Component {};

Routine waitLong(int* wakeups) {
    for (;;) {
        co_await WaitForSeconds{1e9f};
        ++*wakeups;
    }
}

// Routines spread over state.range(0) components (10,000 with one each, or 100 with a hundred).
void BM_WaitingRoutinesFrame(benchmark::State& state) {
    const int owners = static_cast<int>(state.range(0));
    World w;
    int wakeups = 0;
    std::vector<Owner*> comps;
    for (int i = 0; i < owners; ++i)
        comps.push_back(w.createObject("owner")->addComponent<Owner>());
    for (int i = 0; i < kRoutines; ++i) comps[i % owners]->startRoutine(waitLong(&wakeups));
    w.step(1.f / 60);
    for (auto _ : state) w.step(1.f / 60);
    if (wakeups != 0) state.SkipWithError("a routine woke early");
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_WaitingRoutinesFrame)->Arg(10000)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
