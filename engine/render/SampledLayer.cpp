#include "engine/render/SampledLayer.h"

#include <algorithm>

#include "engine/core/TaskPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelOps.h"
#include "engine/render/PixelSimd.h"
#include "engine/render/SpanKernels.h"

namespace engine {

namespace {

constexpr int kBandRows = 32;
// Runs of one value at least this long are kept once; shorter ones go with their neighbours.
constexpr int kMinRepeat = 8;

#if defined(Q14_RENDER_SSE2)
inline __m128i tinted(__m128i sample16, __m128i tintLanes, bool untinted) {
    return untinted ? sample16 : px::simd::modulate(sample16, tintLanes);
}
#else
inline uint32_t tinted(uint32_t s, uint32_t tint) {
    if (tint == 0xffffffffu) return s;
    const uint32_t a = px::alpha(tint);
    if (px::red(tint) == a && px::green(tint) == a && px::blue(tint) == a) return px::scale(s, a);
    return px::modulate(s, tint);
}
#endif

// One value tinted over n pixels: as the kernels blend it, one pixel at a time.
void blendRepeat(uint32_t* dst, int n, uint32_t sample, uint32_t tint) {
#if defined(Q14_RENDER_SSE2)
    const __m128i lanes = px::simd::tintLanes(tint);
    const __m128i p16 = tinted(px::simd::unpack(sample), lanes, tint == 0xffffffffu);
    const uint32_t p = px::simd::pack(p16);
#else
    const uint32_t p = tinted(sample, tint);
#endif
    if (p == 0) return;
    raster::fillSpan(dst, nullptr, n, p, StencilTest::None);
}

// Samples tinted over n pixels, one to one.
void blendLiteral(uint32_t* dst, const uint32_t* samples, int n, uint32_t tint) {
    int i = 0;
#if defined(Q14_RENDER_SSE2)
    const __m128i lanes = px::simd::tintLanes(tint);
    const bool untinted = tint == 0xffffffffu;
    const __m128i z = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    // Two pixels a step: "over" of an opaque result is that result, of a clear one the pixel.
    for (; i + 2 <= n; i += 2) {
        const __m128i s =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i)), z);
        const __m128i p = tinted(s, lanes, untinted);
        const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), z);
        const __m128i out =
            _mm_add_epi16(p, px::simd::div255(_mm_mullo_epi16(d, _mm_sub_epi16(k255, sa))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(out, out));
    }
    for (; i < n; ++i)
        dst[i] = px::simd::over(tinted(px::simd::unpack(samples[i]), lanes, untinted), dst[i]);
#else
    for (; i < n; ++i) dst[i] = px::over(tinted(samples[i], tint), dst[i]);
#endif
}

}  // namespace

SampledLayer::SampledLayer(const DrawCommand& command, const PixelRect& area, TaskPool* pool,
                           int helpers)
    : area_(area) {
    if (area_.empty()) return;
    // The same draw untinted, over a clear row: what it samples at each pixel.
    DrawCommand plain = command;
    plain.colour = 0xffffffffu;
    plain.span = raster::pickTexturedSpan(!command.bilinear, raster::Tint::None, StencilTest::None);
    plain.sampled = nullptr;
    const int rows = area_.y1 - area_.y0;
    const int count = (rows + kBandRows - 1) / kBandRows;
    bandRows_ = kBandRows;
    bands_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands_[static_cast<size_t>(i)].y0 = area_.y0 + i * kBandRows;
        bands_[static_cast<size_t>(i)].y1 = std::min(area_.y1, area_.y0 + (i + 1) * kBandRows);
    }
    struct Job {
        const SampledLayer* layer;
        const DrawCommand* plain;
        Band* bands;
    } job{this, &plain, bands_.data()};
    auto sample = [](void* context, int index) {
        const Job& j = *static_cast<const Job*>(context);
        j.layer->sampleBand(*j.plain, j.bands[index]);
    };
    if (pool && count > 1)
        pool->run(count, sample, &job, helpers);
    else
        for (int i = 0; i < count; ++i) sample(&job, i);
}

void SampledLayer::sampleBand(const DrawCommand& plain, Band& band) const {
    const int width = area_.x1 - area_.x0;
    std::vector<uint32_t> row(static_cast<size_t>(width));
    band.rowStart.assign(1, 0);
    for (int y = band.y0; y < band.y1; ++y) {
        std::fill(row.begin(), row.end(), 0u);
        plain.runInWindow(row.data(), width, {area_.x0, y, area_.x1, y + 1});
        const uint32_t* s = row.data();
        int x = 0;
        while (x < width) {
            if (s[x] == 0) {
                ++x;
                continue;
            }
            // A stretch of samples that are not clear: long runs of one value apart.
            int literal = x;
            auto flush = [&](int end) {
                if (end <= literal) return;
                band.runs.push_back({area_.x0 + literal, end - literal, 0,
                                     static_cast<uint32_t>(band.literals.size())});
                band.literals.insert(band.literals.end(), s + literal, s + end);
            };
            while (x < width && s[x] != 0) {
                int e = x + 1;
                while (e < width && s[e] == s[x]) ++e;
                if (e - x >= kMinRepeat) {
                    flush(x);
                    band.runs.push_back({area_.x0 + x, e - x, s[x], kRepeat});
                    literal = e;
                }
                x = e;
            }
            flush(x);
        }
        band.rowStart.push_back(static_cast<uint32_t>(band.runs.size()));
    }
    band.runs.shrink_to_fit();
    band.literals.shrink_to_fit();
}

size_t SampledLayer::bytes() const {
    size_t n = sizeof(*this) + bands_.capacity() * sizeof(Band);
    for (const Band& b : bands_)
        n += b.rowStart.capacity() * sizeof(uint32_t) + b.runs.capacity() * sizeof(Run) +
             b.literals.capacity() * sizeof(uint32_t);
    return n;
}

void SampledLayer::blend(uint32_t* pixels, int stride, const PixelRect& window,
                         uint32_t tint) const {
    const PixelRect w = window.intersect(area_);
    if (w.empty() || px::alpha(tint) == 0) return;
    for (int y = w.y0; y < w.y1; ++y) {
        const Band& band = bands_[static_cast<size_t>((y - area_.y0) / bandRows_)];
        const size_t r = static_cast<size_t>(y - band.y0);
        uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        for (uint32_t i = band.rowStart[r]; i < band.rowStart[r + 1]; ++i) {
            const Run& run = band.runs[i];
            const int from = std::max(run.x0, w.x0), to = std::min(run.x0 + run.n, w.x1);
            if (from >= to) continue;
            if (run.literal == kRepeat)
                blendRepeat(row + from, to - from, run.value, tint);
            else
                blendLiteral(row + from, band.literals.data() + run.literal + (from - run.x0),
                             to - from, tint);
        }
    }
}

}  // namespace engine
