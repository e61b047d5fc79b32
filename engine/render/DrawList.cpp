#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/core/TaskPool.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/QuadSpans.h"
#include "engine/render/SampledLayer.h"

namespace engine {

namespace {

// Below this many target pixels a frame is not worth waking threads for.
constexpr size_t kMinPixelsForBands = 256 * 256;
constexpr int kMinBandRows = 32;
// Bands per thread: enough that a band full of sprites does not leave the others idle.
constexpr int kBandsPerThread = 4;
// Rows to draw below 1 / this of the target's stay on the calling thread.
constexpr int kMinSplitShare = 4;

}  // namespace

void DrawCommand::run(uint32_t* pixels, int stride, int y0, int y1, int x0, int x1) const {
    if (kind == Kind::Texture && sampled) {
        sampled->blend(pixels, stride,
                       {std::max(clip.x0, x0), std::max(clip.y0, y0), std::min(clip.x1, x1),
                        std::min(clip.y1, y1)},
                       colour);
        return;
    }
    runAt(pixels, stride, 0, 0, y0, y1, x0, x1);
}

void DrawCommand::runInWindow(uint32_t* pixels, int stride, const PixelRect& window) const {
    runAt(pixels, stride, window.x0, window.y0, window.y0, window.y1, window.x0, window.x1);
}

void DrawCommand::runAt(uint32_t* pixels, int stride, int ox, int oy, int y0, int y1, int x0,
                        int x1) const {
    // Rows and the clip's columns: the spans of textured draws are walked whole and cut after.
    const PixelRect rows{clip.x0, std::max(clip.y0, y0), clip.x1, std::min(clip.y1, y1)};
    const PixelRect band{std::max(clip.x0, x0), rows.y0, std::min(clip.x1, x1), rows.y1};
    if (band.empty()) return;
    // The part of [xs, xe) inside the columns; false when none. Moves the source point along.
    auto cut = [&](int& xs, int& xe, double& s, double& t, double ds, double dt, double off) {
        const int from = std::max(xs, band.x0), to = std::min(xe, band.x1);
        if (from >= to) return false;
        if (from > xs) raster::stepInto(s, t, ds, dt, source, off, from - xs);
        xs = from;
        xe = to;
        return true;
    };
    switch (kind) {
        case Kind::Clear:
            for (int y = band.y0; y < band.y1; ++y) {
                uint32_t* row = pixels + static_cast<size_t>(y - oy) * stride + (band.x0 - ox);
                std::fill(row, row + (band.x1 - band.x0), colour);
            }
            break;
        case Kind::Texture:
            raster::forEachSpan(
                map, sw, sh, rows,
                [&](int y, int xs, int xe, double s, double t, double ds, double dt) {
                    if (!cut(xs, xe, s, t, ds, dt, bilinear ? 0.5 : 0.0)) return;
                    uint32_t* dst = pixels + static_cast<size_t>(y - oy) * stride + (xs - ox);
                    const uint8_t* sten = stencil ? stencil->row(y) + xs : nullptr;
                    span(dst, sten, xe - xs, source, s, t, ds, dt, colour);
                });
            break;
        case Kind::Fill:
            // Solid: every pixel is the same whatever span it is in.
            raster::forEachSpan(
                map, 1.f, 1.f, band, [&](int y, int xs, int xe, double, double, double, double) {
                    uint32_t* dst = pixels + static_cast<size_t>(y - oy) * stride + (xs - ox);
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
                map, sw, sh, rows,
                [&](int y, int xs, int xe, double s, double t, double ds, double dt) {
                    if (!cut(xs, xe, s, t, ds, dt, 0.5)) return;  // masks sample bilinearly
                    raster::maskSpan(writes->row(y) + xs, xe - xs, source, s, t, ds, dt, threshold);
                });
            break;
    }
}

bool DrawList::wantsBands(const Texture& target) {
    return static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()) >=
           kMinPixelsForBands;
}

void DrawList::run(Texture& target, size_t from, size_t to, const std::vector<PixelRect>& areas,
                   const Texture* start) const {
    to = std::min(to, commands_.size());
    if ((from >= to && !start) || areas.empty()) return;
    from = std::min(from, to);
    struct Band {
        int y0, y1, x0, x1;
    };
    std::vector<Band> bands;
    int total = 0;
    for (const PixelRect& r : areas) total += r.y1 - r.y0;
    const int threads = pool_ ? std::min(helpers_, pool_->workers()) + 1 : 1;
    // A few changed rows are not worth waking threads for: their work is less than the wake.
    const bool split = threads > 1 && wantsBands(target) && total >= 2 * kMinBandRows &&
                       total * kMinSplitShare >= target.height();
    // Bands of about the same height over the rows to draw, none shorter than kMinBandRows
    // unless its span is.
    const int want = split ? std::clamp(total / kMinBandRows, 1, threads * kBandsPerThread) : 1;
    const int rowsPerBand = std::max(1, (total + want - 1) / want);
    for (const PixelRect& r : areas) {
        const int len = r.y1 - r.y0;
        const int pieces = split ? std::max(1, (len + rowsPerBand / 2) / rowsPerBand) : 1;
        for (int i = 0; i < pieces; ++i)
            bands.push_back({r.y0 + static_cast<int>(static_cast<int64_t>(len) * i / pieces),
                             r.y0 + static_cast<int>(static_cast<int64_t>(len) * (i + 1) / pieces),
                             r.x0, r.x1});
    }
    // The pixels each command may touch, so a band passes over the ones outside it at once.
    std::vector<PixelRect> reach(to - from);
    for (size_t i = 0; i < reach.size(); ++i)
        reach[i] = FrameDamage::areaOf(commands_[from + i], target.width(), target.height());
    struct Job {
        const DrawCommand* commands;
        const PixelRect* reach;
        size_t count;
        uint32_t* pixels;
        int stride;
        const Band* bands;
        const uint32_t* start;
    } job{commands_.data() + from,
          reach.data(),
          reach.size(),
          target.data(),
          target.width(),
          bands.data(),
          start ? start->data() : nullptr};
    auto runBand = [](void* context, int index) {
        const Job& j = *static_cast<const Job*>(context);
        const Band& b = j.bands[index];
        if (j.start && b.x1 > b.x0)
            for (int y = b.y0; y < b.y1; ++y) {
                const size_t at = static_cast<size_t>(y) * j.stride + b.x0;
                std::memcpy(j.pixels + at, j.start + at, sizeof(uint32_t) * (b.x1 - b.x0));
            }
        for (size_t i = 0; i < j.count; ++i)
            if (j.reach[i].y0 < b.y1 && j.reach[i].y1 > b.y0 && j.reach[i].x0 < b.x1 &&
                j.reach[i].x1 > b.x0)
                j.commands[i].run(j.pixels, j.stride, b.y0, b.y1, b.x0, b.x1);
    };
    const int count = static_cast<int>(bands.size());
    if (count > 1 && pool_)
        pool_->run(count, runBand, &job, helpers_);
    else
        for (int i = 0; i < count; ++i) runBand(&job, i);
}

void DrawList::flush(Texture& target) {
    const std::vector<PixelRect> all{{0, 0, target.width(), target.height()}};
    if (keepFrame_) {
        run(target, drawn_, commands_.size(), all);
        drawn_ = commands_.size();
        return;
    }
    run(target, 0, commands_.size(), all);
    commands_.clear();
}

void DrawList::finish(Texture& target, const std::vector<PixelRect>& areas, const Texture* start,
                      size_t skip) {
    // A start picture stands for commands nothing has drawn yet: only a frame not drawn in part.
    if (start && drawn_ == 0)
        run(target, skip, commands_.size(), areas, start);
    else
        run(target, drawn_, commands_.size(), areas);
    commands_.clear();
    drawn_ = 0;
    drawnAtOnce_ = false;
}

void DrawList::drawAllInto(Texture& target) const {
    run(target, 0, commands_.size(), {{0, 0, target.width(), target.height()}});
}

void DrawList::copyInto(Texture& target, const Texture& from) const {
    run(target, 0, 0, {{0, 0, target.width(), target.height()}}, &from);
}

void DrawList::drawLeadingInto(Texture& target, size_t count) const {
    run(target, 0, count, {{0, 0, target.width(), target.height()}});
}

void DrawList::drawRangeInto(Texture& target, size_t from, size_t to) const {
    run(target, from, to, {{0, 0, target.width(), target.height()}});
}

}  // namespace engine
