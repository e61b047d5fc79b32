#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/render/BandPool.h"
#include "engine/render/QuadSpans.h"

namespace engine {

namespace {

// Below this many target pixels a frame is not worth waking threads for.
constexpr size_t kMinPixelsForBands = 256 * 256;
constexpr int kMinBandRows = 32;
// Bands per thread: enough that a band full of sprites does not leave the others idle.
constexpr int kBandsPerThread = 4;

}  // namespace

void DrawCommand::run(uint32_t* pixels, int stride, int y0, int y1) const {
    const PixelRect band{clip.x0, std::max(clip.y0, y0), clip.x1, std::min(clip.y1, y1)};
    if (band.empty()) return;
    switch (kind) {
        case Kind::Clear:
            for (int y = band.y0; y < band.y1; ++y) {
                uint32_t* row = pixels + static_cast<size_t>(y) * stride;
                std::fill(row + band.x0, row + band.x1, colour);
            }
            break;
        case Kind::Texture:
            raster::forEachSpan(
                map, sw, sh, band,
                [&](int y, int xs, int xe, double s, double t, double ds, double dt) {
                    uint32_t* dst = pixels + static_cast<size_t>(y) * stride + xs;
                    const uint8_t* sten = stencil ? stencil->row(y) + xs : nullptr;
                    span(dst, sten, xe - xs, source, s, t, ds, dt, colour);
                });
            break;
        case Kind::Fill:
            raster::forEachSpan(map, 1.f, 1.f, band,
                                [&](int y, int xs, int xe, double, double, double, double) {
                                    uint32_t* dst = pixels + static_cast<size_t>(y) * stride + xs;
                                    const uint8_t* sten = stencil ? stencil->row(y) + xs : nullptr;
                                    raster::fillSpan(dst, sten, xe - xs, colour, test);
                                });
            break;
        case Kind::StencilClear:
            for (int y = band.y0; y < band.y1; ++y)
                std::memset(writes->row(y) + band.x0, 0, static_cast<size_t>(band.x1 - band.x0));
            break;
        case Kind::StencilMask:
            raster::forEachSpan(
                map, sw, sh, band,
                [&](int y, int xs, int xe, double s, double t, double ds, double dt) {
                    raster::maskSpan(writes->row(y) + xs, xe - xs, source, s, t, ds, dt, threshold);
                });
            break;
    }
}

bool DrawList::wantsBands(const Texture& target) {
    return static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()) >=
           kMinPixelsForBands;
}

void DrawList::flush(Texture& target) {
    if (commands_.empty()) return;
    struct Job {
        const std::vector<DrawCommand>* commands;
        uint32_t* pixels;
        int stride, height, bands;
    } job{&commands_, target.data(), target.width(), target.height(), 1};

    const int threads = pool_ ? pool_->workers() + 1 : 1;
    if (threads > 1 && wantsBands(target))
        job.bands = std::clamp(job.height / kMinBandRows, 1, threads * kBandsPerThread);

    auto runBand = [](void* context, int index) {
        const Job& j = *static_cast<const Job*>(context);
        const int y0 = static_cast<int>(static_cast<int64_t>(j.height) * index / j.bands);
        const int y1 = static_cast<int>(static_cast<int64_t>(j.height) * (index + 1) / j.bands);
        for (const DrawCommand& c : *j.commands) c.run(j.pixels, j.stride, y0, y1);
    };
    if (job.bands > 1)
        pool_->run(job.bands, runBand, &job);
    else
        runBand(&job, 0);
    commands_.clear();
}

}  // namespace engine
