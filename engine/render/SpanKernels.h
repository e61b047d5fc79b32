#pragma once
// Internal to the module: the per-span pixel loops of the rasterizer.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TexelRuns.h"

namespace engine::raster {

enum class Tint : uint8_t { None, Alpha, Full };

// The texels a draw may sample.
struct SourceRect {
    const uint32_t* pixels = nullptr;
    int stride = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texel bounds, half-open
    float ox = 0, oy = 0;                // the rect's origin in texel coordinates
    const TexelRuns* runs = nullptr;     // the texture's clear and opaque runs, when known
};

SourceRect sourceRect(const Texture& tex, const Rect& src);

// One span of a textured quad: n target pixels from dst (stencil row at the same place when the
// test needs one), the source point (rect-local) at the centre of the first pixel and its step.
using TexturedSpan = void (*)(uint32_t* dst, const uint8_t* stencil, int n, const SourceRect& r,
                              double s, double t, double ds, double dt, uint32_t tint);
TexturedSpan pickTexturedSpan(bool nearest, Tint tint, StencilTest test);

// The source point (s, t) of pixel k of a span that starts at (s, t), as the kernels reach it
// stepping from the first pixel (their 16.16 fixed point), so a span begun k pixels in draws
// the very pixels the whole span would. `offset`: 0.5 where the kernel samples bilinearly.
void stepInto(double& s, double& t, double ds, double dt, const SourceRect& r, double offset,
              int k);

// How a premultiplied tint modulates texels.
Tint tintMode(uint32_t premultipliedTint);

// A solid colour over n pixels (premultiplied; overwrites when opaque and no stencil test).
void fillSpan(uint32_t* dst, const uint8_t* stencil, int n, uint32_t colour, StencilTest test);

// Marks the stencil pixels whose sampled alpha is above threshold (0..255, −1 for any).
void maskSpan(uint8_t* row, int n, const SourceRect& r, double s, double t, double ds, double dt,
              int threshold);

}  // namespace engine::raster
