#pragma once
// Internal to the module: the draws of one target, recorded on the main thread and rasterized
// in horizontal bands, possibly on several threads.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RowSpans.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/Stencil.h"
#include "engine/render/TexelRuns.h"
#include "engine/render/Texture.h"

namespace engine {

class SampledLayer;
class TaskPool;

// One draw with every piece of rasterizer state it depends on. A texture drawn is held until
// the list has run, so whatever drops it meanwhile (a text rendered anew) cannot free it.
struct DrawCommand {
    enum class Kind : uint8_t { Clear, Texture, Fill, StencilClear, StencilMask };
    Kind kind = Kind::Clear;
    StencilTest test = StencilTest::None;
    PixelRect clip;
    uint32_t colour = 0;               // premultiplied: clear and fill colour, texture tint
    const Stencil* stencil = nullptr;  // the stencil tested (Texture, Fill)
    Stencil* writes = nullptr;         // the stencil written (StencilClear, StencilMask)
    int threshold = 0;                 // StencilMask: alpha above it marks
    Affine2 map;                       // Texture, StencilMask: source pixels → target
    float sw = 0, sh = 0;              // the source rect's size (1 × 1 for Fill)
    raster::SourceRect source;
    raster::TexturedSpan span = nullptr;
    bool bilinear = false;  // the span kernel samples between texels
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const TexelRuns> runs;
    // Texture: the draw's untinted samples, kept while only its tint changes (owned by the
    // render system's SampledLayers, which outlive the frame's list); drawn from them.
    const SampledLayer* sampled = nullptr;

    // Rasterizes the command on rows [y0, y1), columns [x0, x1), of a target of the given
    // stride. Pixels are independent: the result of one never depends on how the target is
    // split (spans cut by the columns start where the whole span would have reached).
    void run(uint32_t* pixels, int stride, int y0, int y1, int x0 = 0, int x1 = 1 << 30) const;
    // The same on `window` of the target only, into a buffer that holds just that window
    // (`pixels` is its top-left pixel). Draws, not stencil writes.
    void runInWindow(uint32_t* pixels, int stride, const PixelRect& window) const;

private:
    void runAt(uint32_t* pixels, int stride, int ox, int oy, int y0, int y1, int x0, int x1) const;
};

class DrawList {
public:
    // pool: the threads to share the bands with, at most `helpers` of them beside the caller
    // (null or 0: the calling thread does them all).
    explicit DrawList(TaskPool* pool = nullptr, int helpers = 0)
        : pool_(helpers > 0 ? pool : nullptr), helpers_(helpers) {}

    void add(DrawCommand&& c) { commands_.push_back(std::move(c)); }
    bool empty() const { return commands_.empty(); }
    DrawCommand& command(size_t i) { return commands_[i]; }
    size_t size() const { return commands_.size(); }

    // Rasterizes every command into the target, band by band, then empties the list. A list
    // that keeps its frame rasterizes the commands not yet drawn on every row and keeps them.
    void flush(Texture& target);

    // The screen's list: it records the whole frame, which the owner rasterizes at the end
    // with finish(), on the rows that changed.
    void keepFrame() { keepFrame_ = true; }
    // Every command of the frame so far, drawn or not.
    const std::vector<DrawCommand>& frame() const { return commands_; }
    // Whether some of the frame was drawn before its end (someone asked for the pixels), so
    // the rest has to be drawn on every row too.
    bool drawnEarly() const { return drawn_ > 0; }
    // A draw went to the target at once, outside the list: the pixels are not what the list
    // alone would draw.
    void noteDrawnAtOnce() { drawnAtOnce_ = true; }
    bool drawnAtOnce() const { return drawnAtOnce_; }
    // Rasterizes the commands not drawn yet inside the given areas only (each a span of rows
    // and the columns in it), then empties the list. With a start picture (of the target's
    // size), each area is first copied from it and the first `skip` commands, whose pixels it
    // holds, are passed over.
    void finish(Texture& target, const std::vector<PixelRect>& areas,
                const Texture* start = nullptr, size_t skip = 0);
    // Rasterizes the first `count` commands on every row into another target of the same size.
    void drawLeadingInto(Texture& target, size_t count) const;
    // Rasterizes commands [from, to) on every row into another target of the same size, over
    // what it holds.
    void drawRangeInto(Texture& target, size_t from, size_t to) const;
    // Rasterizes every command of the list on every row into another target of the same size.
    void drawAllInto(Texture& target) const;
    // Copies `from` into a target of the same size, in the list's bands.
    void copyInto(Texture& target, const Texture& from) const;

    // Whether a target is large enough to be worth splitting among threads.
    static bool wantsBands(const Texture& target);

private:
    void run(Texture& target, size_t from, size_t to, const std::vector<PixelRect>& areas,
             const Texture* start = nullptr) const;

    TaskPool* pool_;
    int helpers_;
    std::vector<DrawCommand> commands_;
    bool keepFrame_ = false;
    size_t drawn_ = 0;  // commands of a kept frame already rasterized
    bool drawnAtOnce_ = false;
};

}  // namespace engine
