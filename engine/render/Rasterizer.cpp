/*
 * Turns draw calls into commands that carry the clip, stencil and premultiplied colour in force at
 * the call, then either queues them in a draw list or runs them at once. Draws and clears share
 * one submit step that makes this choice; stencil clears and masks choose for themselves. A draw
 * that cannot wait first flushes the queue, so pixels land in call order. Asking for the target or
 * destroying the rasterizer flushes as well.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/PixelOps.h"
#include "engine/render/QuadSpans.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/TexelRuns.h"

namespace engine {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Disjoint rectangles would leave inverted edges, such as {6,0,4,4} from {0,0,4,4} and
    // {6,0,9,4}; they become all zeros, so empty results compare equal.
    if (r.empty()) return {};
    return r;
}

namespace {

// The comparisons are exact on purpose: a shift by 3 qualifies, one by 3.5 does not. With a source
// rect on whole texels, pixel centres then fall on texel centres, and nearest sampling matches
// bilinear.
bool isWholePixelTranslation(const Affine2& m) {
    return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) &&
           m.ty == std::floor(m.ty);
}

// Returns false when there is nothing to mark, and the caller must then drop the command.
bool maskCommand(DrawCommand& cmd, Stencil& stencil, const Texture& texture, const Rect& src,
                 const Affine2& map, float alphaCutoff, const PixelRect& clip) {
    if (texture.empty() || src.width <= 0 || src.height <= 0) return false;
    if (alphaCutoff >= 1.f) return false;  // no alpha is above 1
    cmd.kind = DrawCommand::Kind::StencilMask;
    cmd.clip = clip.intersect({0, 0, stencil.width(), stencil.height()});
    cmd.writes = &stencil;
    // A cutoff of 0.5 gives 127, so byte alpha 128 is the first above it. The small addend keeps a
    // product such as 0.2 × 255 from dropping to 50 through float error. A negative cutoff gives
    // -1, which even alpha 0 exceeds.
    cmd.threshold =
        alphaCutoff < 0 ? -1 : static_cast<int>(std::floor(alphaCutoff * 255.f + 1e-4f));
    cmd.map = map;
    cmd.sw = src.width;
    cmd.sh = src.height;
    cmd.source = raster::sourceRect(texture, src);
    return true;
}

}  // namespace

Rasterizer::Rasterizer(Texture& target) : target_(&target) {
    resetClip();
}

// With a null list this draws at once, like the public constructor.
Rasterizer::Rasterizer(Texture& target, DrawList* deferred)
    : target_(&target), deferred_(deferred) {
    resetClip();
}

// The target must still exist here, since pending draws are written into it.
Rasterizer::~Rasterizer() {
    flush();
}

Texture& Rasterizer::target() const {
    flush();
    return *target_;
}

void Rasterizer::flush() const {
    if (deferred_) deferred_->flush(*target_);
}

void Rasterizer::setClip(const PixelRect& clip) {
    clip_ = clip.intersect({0, 0, target_->width(), target_->height()});
}

void Rasterizer::resetClip() {
    clip_ = {0, 0, target_->width(), target_->height()};
}

void Rasterizer::setStencil(const Stencil* stencil, StencilTest test) {
    // A stencil of another size switches the test off without notice, so later draws are not
    // masked.
    bool usable =
        stencil && stencil->width() == target_->width() && stencil->height() == target_->height();
    stencil_ = usable && test != StencilTest::None ? stencil : nullptr;
    test_ = stencil_ ? test : StencilTest::None;
    frameStencil_ = false;
}

void Rasterizer::setFrameStencil(const Stencil* stencil, StencilTest test) {
    setStencil(stencil, test);
    // Has to follow setStencil, which resets the flag.
    frameStencil_ = stencil_ != nullptr;
}

void Rasterizer::submit(DrawCommand& c, const Texture* source) {
    // A caller's stencil may change or go away before the queue runs, so draws tested against it
    // cannot wait. Neither can a draw that reads the target itself, since it needs the pixels as
    // they are now.
    bool wait = deferred_ != nullptr && (!c.stencil || frameStencil_) && source != target_;
    if (wait && source) {
        // The lock gives the command shared ownership of the texture; it is null when no
        // shared_ptr owns it, and the draw then runs at once.
        c.texture = source->weak_from_this().lock();
        wait = c.texture != nullptr;
    }
    if (wait) {
        deferred_->add(std::move(c));
        return;
    }
    // Earlier queued draws must reach the pixels first, or they would end up on top of this one.
    flush();
    if (deferred_) deferred_->noteDrawnAtOnce();
    c.run(target_->data(), target_->width(), 0, target_->height());
}

void Rasterizer::clear(Color c) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Clear;
    // The current stencil is not passed on, so only the clip limits a clear.
    cmd.clip = clip_;
    cmd.colour = px::premultiply(c);
    submit(cmd, nullptr);
}

void Rasterizer::drawTexture(const Texture& texture, const Rect& src, const Affine2& map,
                             Color tint) {
    if (texture.empty() || src.width <= 0 || src.height <= 0) return;
    const uint32_t tp = px::premultiply(tint);
    // Tested after rounding to bytes: a tint alpha of 0.001 becomes 0 and draws nothing.
    if (px::alpha(tp) == 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Texture;
    cmd.clip = clip_;
    cmd.colour = tp;
    cmd.stencil = stencil_;
    cmd.test = test_;
    cmd.map = map;
    cmd.sw = src.width;
    cmd.sh = src.height;
    const bool wholeTexels = src.x == std::floor(src.x) && src.y == std::floor(src.y);
    const bool nearest =
        texture.filterMode() == FilterMode::Point || (wholeTexels && isWholePixelTranslation(map));
    cmd.span = raster::pickTexturedSpan(nearest, raster::tintMode(tp), test_);
    cmd.bilinear = !nearest;
    cmd.source = raster::sourceRect(texture, src);
    // Unturned draws walk texel rows, where knowing the clear ends lets them skip work.
    if (cmd.map.b == 0 && cmd.map.c == 0) {
        // The command holds on to the runs because source.runs is only a raw pointer to them. This
        // must come after cmd.source is assigned, which would overwrite that pointer.
        cmd.runs = TexelRuns::cached(texture);
        cmd.source.runs = cmd.runs.get();
    }
    submit(cmd, &texture);
}

void Rasterizer::drawTexture(const Texture& texture, float x, float y, Color tint) {
    drawTexture(
        texture,
        Rect{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())},
        Affine2::translate(x, y), tint);
}

void Rasterizer::fillRect(const Rect& rect, Color c) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Scales the unit square first, then shifts it: for x 10, y 20, width 30, height 40 the corner
    // (1, 1) lands on (40, 60).
    fillQuad(Affine2::translate(rect.x, rect.y) * Affine2::scale(rect.width, rect.height), c);
}

void Rasterizer::fillQuad(const Affine2& map, Color c) {
    const uint32_t p = px::premultiply(c);
    if (px::alpha(p) == 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Fill;
    cmd.clip = clip_;
    cmd.colour = p;
    cmd.stencil = stencil_;
    cmd.test = test_;
    cmd.map = map;
    cmd.sw = cmd.sh = 1;
    submit(cmd, nullptr);
}

void Rasterizer::clearStencil(Stencil& stencil) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::StencilClear;
    cmd.clip = {0, 0, stencil.width(), stencil.height()};
    cmd.writes = &stencil;
    if (deferred_) {
        // Queued even though no target pixel changes, so that it keeps its place among the masks
        // and draws that use this stencil.
        deferred_->add(std::move(cmd));
        return;
    }
    cmd.run(nullptr, 0, 0, stencil.height());
}

void Rasterizer::markMask(Stencil& stencil, const Texture& texture, const Rect& src,
                          const Affine2& map, float alphaCutoff) {
    DrawCommand cmd;
    if (!maskCommand(cmd, stencil, texture, src, map, alphaCutoff,
                     {0, 0, stencil.width(), stencil.height()}))
        return;
    if (deferred_) cmd.texture = texture.weak_from_this().lock();
    // Null both when drawing at once and when no shared_ptr owns the texture, so one test covers
    // both cases and deferred_ is set inside.
    if (cmd.texture) {
        deferred_->add(std::move(cmd));
        return;
    }
    flush();  // the stencil's clear may be pending
    cmd.run(nullptr, 0, 0, stencil.height());
}

// Being static, it has no queue to flush: the mask is written before the call returns, whatever
// commands are still pending for this stencil elsewhere.
void Rasterizer::writeMask(Stencil& stencil, const Texture& texture, const Rect& src,
                           const Affine2& map, float alphaCutoff, const PixelRect& clip) {
    DrawCommand cmd;
    if (maskCommand(cmd, stencil, texture, src, map, alphaCutoff, clip))
        cmd.run(nullptr, 0, 0, stencil.height());
}

}  // namespace engine
