// Encoding the album's 594 x 1056 screenshot: library defaults against the fast settings.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"

using engine::Image;
using engine::PngCodec;
using engine::PngEncodeOptions;
using engine::Rgba8;

namespace {

// Filled circle, edge included: r = 3 covers 7 pixels across. It does no clipping of its own; the
// discs drawn below all lie inside the picture.
void disc(Image& img, int cx, int cy, int r, Rgba8 c) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) img.setPixel(x, y, c);
}

// Like a children's game screen: a flat background, a sky gradient, a board, a few rounded
// chips and an outlined shape, with no noise.
Image gamePicture() {
    const int w = 594, h = 1056;
    Image img(w, h, Rgba8::opaque(255, 244, 214));
    // One colour per row: t runs from 0 to just under 1, so row 150 has t = 0.5 and gets (170,
    // 215, 250).
    for (int y = 0; y < 300; ++y) {
        const auto t = static_cast<float>(y) / 300.f;
        img.fillRect(0, y, w, 1,
                     Rgba8::opaque(static_cast<uint8_t>(120 + 100 * t),
                                   static_cast<uint8_t>(190 + 50 * t), 250));
    }
    img.fillRect(0, 900, w, 156, Rgba8::opaque(120, 200, 90));
    img.fillRect(60, 360, 474, 474, Rgba8::opaque(250, 250, 250));
    // Eleven lines each way bound ten cells of pitch 47. The last starts 470 pixels in and is 3
    // wide, ending one pixel short of the board's edge.
    for (int i = 0; i <= 10; ++i) {
        img.fillRect(60 + i * 47, 360, 3, 474, Rgba8::opaque(200, 200, 210));
        img.fillRect(60, 360 + i * 47, 474, 3, Rgba8::opaque(200, 200, 210));
    }
    const Rgba8 chips[] = {Rgba8::opaque(240, 80, 80), Rgba8::opaque(250, 200, 40),
                           Rgba8::opaque(70, 160, 240), Rgba8::opaque(90, 200, 120)};
    // The multipliers scatter the chips without a random generator, so the picture is the same in
    // every run. Chip 5 lands at x = 119, y = 649 in the second colour.
    for (int i = 0; i < 24; ++i)
        disc(img, 84 + (i * 97) % 450, 384 + (i * 53) % 430, 20, chips[i % 4]);
    disc(img, 470, 120, 60, Rgba8::opaque(255, 220, 60));  // sun
    for (int a = 0; a < 360; ++a) {                        // an outlined ring
        const float rad = static_cast<float>(a) * 3.14159265f / 180.f;
        disc(img, 150 + static_cast<int>(70 * std::cos(rad)),
             980 + static_cast<int>(40 * std::sin(rad)), 3, Rgba8::opaque(60, 60, 90));
    }
    return img;
}

void encode(benchmark::State& state, PngEncodeOptions options) {
    engine::Log::setEnabled(false);
    const Image img = gamePicture();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = PngCodec::encode(img, options);
        if (!png) state.SkipWithError("encode failed");
        // SkipWithError does not leave the loop body, so a failed encode still reaches this line
        // and must not be dereferenced.
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void decode(benchmark::State& state) {
    engine::Log::setEnabled(false);
    // Encoded once, outside the timing, with the fast settings, so the result is the cost of
    // reading files written that way.
    const auto png = PngCodec::encode(gamePicture(), PngEncodeOptions::fast());
    for (auto _ : state) {
        auto img = PngCodec::decode(*png);
        if (!img) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(img);
    }
}

}  // namespace

BENCHMARK_CAPTURE(encode, standard, PngEncodeOptions::standard())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, fast, PngEncodeOptions::fast())->Unit(benchmark::kMillisecond);
BENCHMARK(decode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
