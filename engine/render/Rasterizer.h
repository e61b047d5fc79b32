#pragma once
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Stencil.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawList;
struct DrawCommand;

// Which pixels a draw may touch, given a stencil.
enum class StencilTest { None, Inside, Outside };

// Our CPU rasterizer: draws into a Texture (premultiplied RGBA8). Coordinates are target pixels
// with the origin at the TOP-left, y down; pixel (x, y) covers [x, x+1) × [y, y+1) and is sampled
// at its centre. Sources and tints are straight alpha; blending is the "over" operator.
//
// Quads: a quad is the image of a rectangle under an affine map, so any mix of translation,
// rotation, scale and shear draws. Textured quads sample bilinearly (clamped to the source rect,
// so atlas neighbours never bleed in), or nearest when the map is an unscaled whole-pixel
// translation or the texture asks for point filtering.
//
// The rasterizer a render pass gets batches its draws: they are rasterized (in bands, on the
// render threads) when the camera's drawing ends, or earlier when target() or flush() asks for
// the pixels. Each draw keeps the state it was made with (clip, stencil) and the texture it
// draws alive; a texture's pixels must stay as they are until then. A Rasterizer made by its
// public constructor draws at once.
class Rasterizer {
public:
    explicit Rasterizer(Texture& target);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // The target with every draw so far in its pixels.
    Texture& target() const;
    // Finishes the pending draws (nothing to do when drawing at once).
    void flush() const;
    int width() const { return target_->width(); }
    int height() const { return target_->height(); }

    // Draws are limited to the clip (always inside the target).
    void setClip(const PixelRect& clip);
    void resetClip();
    const PixelRect& clip() const { return clip_; }
    // Null or StencilTest::None switches the test off. The stencil must match the target's size.
    void setStencil(const Stencil* stencil, StencilTest test);

    // Overwrites every pixel inside the clip (no blending).
    void clear(Color c);

    // src: source rect in texture pixels, origin top-left. map: source-local pixel coordinates
    // ((0, 0) = the rect's top-left corner, (src.width, src.height) its bottom-right) → target.
    void drawTexture(const Texture& texture, const Rect& src, const Affine2& map,
                     Color tint = Color::white());
    // The whole texture, unscaled, its top-left corner at target pixel (x, y) (glyph images).
    void drawTexture(const Texture& texture, float x, float y, Color tint = Color::white());
    // A solid axis-aligned rectangle in target pixels.
    void fillRect(const Rect& rect, Color c);
    // A solid quad: the image of the unit square [0, 1]² under map.
    void fillQuad(const Affine2& map, Color c);

    // Marks in `stencil` the target pixels where the texture's sampled alpha (0..1) is above
    // alphaCutoff, for the quad given as in drawTexture; other pixels keep their value.
    static void writeMask(Stencil& stencil, const Texture& texture, const Rect& src,
                          const Affine2& map, float alphaCutoff, const PixelRect& clip);

private:
    friend class RenderSystem;
    friend class FrameGatherer;

    // Draws into `deferred`, which the owner flushes into the target.
    Rasterizer(Texture& target, DrawList* deferred);
    // A stencil that outlives the pending draws (the frame's own masks); draws tested against
    // it can wait like any other.
    void setFrameStencil(const Stencil* stencil, StencilTest test);
    // Frame stencils are cleared and written in draw order with the draws that test them.
    void clearStencil(Stencil& stencil);
    void markMask(Stencil& stencil, const Texture& texture, const Rect& src, const Affine2& map,
                  float alphaCutoff);
    // Records the command, or runs it now when it cannot wait (nothing to record into, a
    // texture not owned by a shared_ptr, the target itself as the source, a caller's stencil).
    void submit(DrawCommand& c, const Texture* source);

    Texture* target_;
    DrawList* deferred_ = nullptr;
    PixelRect clip_;
    const Stencil* stencil_ = nullptr;
    StencilTest test_ = StencilTest::None;
    bool frameStencil_ = false;
};

}  // namespace engine
