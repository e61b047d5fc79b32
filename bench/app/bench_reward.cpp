// The main thread's share of a reward mark's frame as the clip plays at its own rate: painted on
// demand in the frame it comes due (Arg 0) against taken from the painter ahead (Arg 1). The
// same painter both ways; the pause between frames is the clip's 1/24 s, not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/ui/RewardArt.h"
#include "engine/audio/FrameClip.h"

using Tamsel::Quillo14::RewardArt;

namespace {

void BM_MarkFrameOnTheMainThread(benchmark::State& state) {
    const bool ahead = state.range(0) == 1;
    auto paint = [](int i) { return RewardArt::HanamaruFrame(i); };
    auto clip = ahead ? engine::FrameClip::fromPainterAhead("mark", RewardArt::kMarkFrames,
                                                            RewardArt::kMarkFrameRate, paint)
                      : engine::FrameClip::fromPainterOnDemand("mark", RewardArt::kMarkFrames,
                                                               RewardArt::kMarkFrameRate, paint);
    clip->decode();
    const auto gap = std::chrono::microseconds(static_cast<int>(1e6 / RewardArt::kMarkFrameRate));
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % RewardArt::kMarkFrames;
        benchmark::DoNotOptimize(clip->frame(index).data());
        state.PauseTiming();
        std::this_thread::sleep_for(gap);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MarkFrameOnTheMainThread)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(84)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
