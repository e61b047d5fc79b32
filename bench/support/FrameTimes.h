#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The game benchmarks time single frames by hand and report the median and the 99th
// percentile next to Google Benchmark's mean, since a frame budget is about the slow ones.
namespace q14bench {

inline void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Runs `frame` once per iteration, timing each run on its own (use with UseManualTime).
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    ms.reserve(20000);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    Report(state, ms);
}

}  // namespace q14bench
