#pragma once
// Internal to the module: what a textured draw samples, before its tint, kept while only its
// tint changes from frame to frame (a layer fading in or out).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

class TaskPool;
struct DrawCommand;

// The untinted pixels a textured draw gives over the area it may touch, so a frame that only
// changed its tint blends them with the new tint instead of sampling the texture again. The
// kernels tint a sample and then blend it ("over"), so the pixels are the very ones the draw
// gives. Rows are kept as runs: clear pixels (which leave the target as it is) are left out and
// a run of one value (a gradient's row, a dot's inside) is kept once.
class SampledLayer {
public:
    // Samples `command` (a textured draw without a stencil) over `area` of its target, in
    // bands on the pool with at most `helpers` of its threads (null: on the caller).
    SampledLayer(const DrawCommand& command, const PixelRect& area, TaskPool* pool, int helpers);

    const PixelRect& area() const { return area_; }
    // Memory the samples take.
    size_t bytes() const;
    // Draws the samples tinted by `tint` (premultiplied) on the part of `window` inside the
    // area, into a target of the given stride: what the command draws there.
    void blend(uint32_t* pixels, int stride, const PixelRect& window, uint32_t tint) const;

private:
    static constexpr uint32_t kRepeat = 0xffffffffu;
    struct Run {
        int32_t x0, n;     // target columns [x0, x0 + n)
        uint32_t value;    // kRepeat runs: the one sample
        uint32_t literal;  // offset of the samples in the band's literals, or kRepeat
    };
    struct Band {
        int y0 = 0, y1 = 0;
        std::vector<uint32_t> rowStart;  // runs of row y: [rowStart[y − y0], rowStart[y − y0 + 1])
        std::vector<Run> runs;
        std::vector<uint32_t> literals;
    };
    void sampleBand(const DrawCommand& plain, Band& band) const;

    PixelRect area_;
    int bandRows_ = 1;
    std::vector<Band> bands_;
};

}  // namespace engine
