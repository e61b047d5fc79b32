// A frame shown in a window by the software presenter, at the size a 1080 × 2400 phone screen
// takes in a 1080 × 1920 window (864 × 1920): every row (a fade) or a band of 200 rows (a chip
// dragged); argument 2: every row given with its area, as the render system presents a fade
// frame. SDL's dummy video driver: what is timed is our side of the copy to the window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/WindowDisplay.h"

namespace {

void BM_PresentFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = engine::WindowDisplay::open(1080, 2400, "bench", {false, 1080, 1920});
    if (!display || display->presenter() != engine::Presenter::Software) {
        state.SkipWithError("no software presenter");
        return;
    }
    engine::Texture frame(display->drawWidth(), display->drawHeight());
    for (int i = 0; i < frame.width() * frame.height(); ++i)
        frame.data()[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const int rows = state.range(0) ? frame.height() : 200;
    const engine::RowSpans changed{{frame.height() / 2 - rows / 2, frame.height() / 2 + rows / 2}};
    display->present(frame, {{0, frame.height()}});
    const std::vector<engine::PixelRect> areas{{0, 0, frame.width(), frame.height()}};
    for (auto _ : state) {
        if (state.range(0) == 2)
            display->presentAreas(frame, changed, areas);
        else
            display->present(frame, changed);
    }
    state.counters["rows"] = static_cast<double>(display->rowsSent());
}
BENCHMARK(BM_PresentFrame)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
