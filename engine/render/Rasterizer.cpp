#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelOps.h"
#include "engine/render/PixelSimd.h"

namespace engine {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.empty()) return {};
    return r;
}

namespace {

// Walks the target rows a quad covers. The quad is the image of [0, sw) × [0, sh) under `map`;
// a pixel belongs to it when its centre maps back inside. For every row with pixels,
// fn(y, xs, xe, s, t, ds, dt) gets the half-open span [xs, xe) and the source point at the
// centre of pixel xs with its step per pixel.
template <class Fn>
void forEachSpan(const Affine2& map, float sw, float sh, const PixelRect& clip, Fn&& fn) {
    if (clip.empty() || sw <= 0 || sh <= 0) return;
    if (std::fabs(map.determinant()) < 1e-12f) return;
    const Affine2 inv = map.inverse();

    Vec2 c[4] = {map.apply({0, 0}), map.apply({sw, 0}), map.apply({0, sh}), map.apply({sw, sh})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!(maxX > minX) || !(maxY > minY)) return;
    const int bx0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    const int bx1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)) + 1);
    const int by0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    const int by1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)) + 1);
    if (bx0 >= bx1 || by0 >= by1) return;

    const double ds = inv.a, dt = inv.b;
    for (int y = by0; y < by1; ++y) {
        // Source point at the centre of pixel 0 of this row; doubles keep long rows exact.
        const double yc = y + 0.5;
        const double s0 = inv.a * 0.5 + inv.c * yc + inv.tx;
        const double t0 = inv.b * 0.5 + inv.d * yc + inv.ty;
        auto inside = [&](int x) {
            double s = s0 + ds * x, t = t0 + dt * x;
            return s >= 0 && s < sw && t >= 0 && t < sh;
        };
        double lo = bx0, hi = bx1 - 1;  // inclusive candidate range
        bool empty = false;
        auto constrain = [&](double f0, double df, double lim) {
            if (std::fabs(df) < 1e-12) {
                if (!(f0 >= 0 && f0 < lim)) empty = true;
                return;
            }
            double xa = (0 - f0) / df, xb = (lim - f0) / df;
            if (xa > xb) std::swap(xa, xb);
            lo = std::max(lo, std::floor(xa) - 1);
            hi = std::min(hi, std::ceil(xb) + 1);
        };
        constrain(s0, ds, sw);
        constrain(t0, dt, sh);
        if (empty || lo > hi) continue;
        int xs = static_cast<int>(lo), xe = static_cast<int>(hi);
        while (xs <= xe && !inside(xs)) ++xs;
        while (xe >= xs && !inside(xe)) --xe;
        if (xs > xe) continue;
        fn(y, xs, xe + 1, s0 + ds * xs, t0 + dt * xs, ds, dt);
    }
}

enum class Tint { None, Alpha, Full };

struct SourceRect {
    const uint32_t* pixels;
    int stride;
    int x0, y0, x1, y1;  // texel bounds, half-open
    float ox, oy;        // the rect's origin in texel coordinates
};

SourceRect sourceRect(const Texture& tex, const Rect& src) {
    SourceRect r;
    r.pixels = tex.data();
    r.stride = tex.width();
    r.x0 = std::clamp(static_cast<int>(std::floor(src.x)), 0, tex.width() - 1);
    r.y0 = std::clamp(static_cast<int>(std::floor(src.y)), 0, tex.height() - 1);
    r.x1 = std::clamp(static_cast<int>(std::ceil(src.x + src.width)), r.x0 + 1, tex.width());
    r.y1 = std::clamp(static_cast<int>(std::ceil(src.y + src.height)), r.y0 + 1, tex.height());
    r.ox = src.x;
    r.oy = src.y;
    return r;
}

inline int toFixed(double v) {
    return static_cast<int>(std::floor(v * 65536.0 + 0.5));
}

// One span of a textured quad. Fixed point 16.16 for the source position.
template <bool Bilinear, Tint TintMode, StencilTest Test>
void texturedSpan(uint32_t* dst, const uint8_t* stencil, int n, const SourceRect& r, double s,
                  double t, double ds, double dt, uint32_t tint) {
    const uint32_t ta = px::alpha(tint);
#if defined(Q14_RENDER_SSE2)
    const __m128i tintLanes = px::simd::tintLanes(tint);
#endif
    // Bilinear samples sit half a texel off the pixel centre.
    const double off = Bilinear ? 0.5 : 0.0;
    int fs = toFixed(r.ox + s - off), ft = toFixed(r.oy + t - off);
    const int fds = toFixed(ds), fdt = toFixed(dt);
    const int xmax = r.x1 - 1, ymax = r.y1 - 1;
    for (int i = 0; i < n; ++i, fs += fds, ft += fdt) {
        if constexpr (Test == StencilTest::Inside) {
            if (!stencil[i]) continue;
        } else if constexpr (Test == StencilTest::Outside) {
            if (stencil[i]) continue;
        }
        const int ix = fs >> 16, iy = ft >> 16;
        uint32_t p;
        if constexpr (Bilinear) {
            const uint32_t fx = static_cast<uint32_t>(fs >> 8) & 0xff;
            const uint32_t fy = static_cast<uint32_t>(ft >> 8) & 0xff;
            const int x0 = std::clamp(ix, r.x0, xmax), x1 = std::clamp(ix + 1, r.x0, xmax);
            const int y0 = std::clamp(iy, r.y0, ymax), y1 = std::clamp(iy + 1, r.y0, ymax);
            const uint32_t* row0 = r.pixels + static_cast<size_t>(y0) * r.stride;
            const uint32_t* row1 = r.pixels + static_cast<size_t>(y1) * r.stride;
            const uint32_t p00 = row0[x0], p10 = row0[x1], p01 = row1[x0], p11 = row1[x1];
            if ((p00 | p10 | p01 | p11) == 0) continue;  // transparent corner of a sprite
#if defined(Q14_RENDER_SSE2)
            __m128i v = px::simd::bilinear(p00, p10, p01, p11, fx, fy);
            if constexpr (TintMode != Tint::None) v = px::simd::modulate(v, tintLanes);
            dst[i] = px::simd::over(v, dst[i]);
            continue;
#else
            const uint32_t top = px::lerp256(p00, p10, fx);
            const uint32_t bottom = px::lerp256(p01, p11, fx);
            p = px::lerp256(top, bottom, fy);
#endif
        } else {
            const int x = std::clamp(ix, r.x0, xmax), y = std::clamp(iy, r.y0, ymax);
            p = r.pixels[static_cast<size_t>(y) * r.stride + x];
        }
        if (p == 0) continue;
        if constexpr (TintMode == Tint::Alpha) p = px::scale(p, ta);
        if constexpr (TintMode == Tint::Full) p = px::modulate(p, tint);
        dst[i] = px::over(p, dst[i]);
    }
}

template <bool Bilinear, Tint TintMode>
auto pickSpan(StencilTest test) {
    switch (test) {
        case StencilTest::Inside:
            return &texturedSpan<Bilinear, TintMode, StencilTest::Inside>;
        case StencilTest::Outside:
            return &texturedSpan<Bilinear, TintMode, StencilTest::Outside>;
        default:
            return &texturedSpan<Bilinear, TintMode, StencilTest::None>;
    }
}

template <bool Bilinear>
auto pickSpan(Tint tint, StencilTest test) {
    switch (tint) {
        case Tint::None:
            return pickSpan<Bilinear, Tint::None>(test);
        case Tint::Alpha:
            return pickSpan<Bilinear, Tint::Alpha>(test);
        default:
            return pickSpan<Bilinear, Tint::Full>(test);
    }
}

bool isWholePixelTranslation(const Affine2& m) {
    return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) &&
           m.ty == std::floor(m.ty);
}

}  // namespace

Rasterizer::Rasterizer(Texture& target) : target_(&target) {
    resetClip();
}

void Rasterizer::setClip(const PixelRect& clip) {
    clip_ = clip.intersect({0, 0, target_->width(), target_->height()});
}

void Rasterizer::resetClip() {
    clip_ = {0, 0, target_->width(), target_->height()};
}

void Rasterizer::setStencil(const Stencil* stencil, StencilTest test) {
    bool usable =
        stencil && stencil->width() == target_->width() && stencil->height() == target_->height();
    stencil_ = usable && test != StencilTest::None ? stencil : nullptr;
    test_ = stencil_ ? test : StencilTest::None;
}

void Rasterizer::clear(Color c) {
    const uint32_t p = px::premultiply(c);
    uint32_t* base = target_->data();
    for (int y = clip_.y0; y < clip_.y1; ++y) {
        uint32_t* row = base + static_cast<size_t>(y) * target_->width();
        std::fill(row + clip_.x0, row + clip_.x1, p);
    }
}

void Rasterizer::drawTexture(const Texture& texture, const Rect& src, const Affine2& map,
                             Color tint) {
    if (texture.empty() || src.width <= 0 || src.height <= 0) return;
    const uint32_t tp = px::premultiply(tint);
    if (px::alpha(tp) == 0) return;
    const Tint mode = tp == 0xffffffffu ? Tint::None
                      : (px::red(tp) == px::alpha(tp) && px::green(tp) == px::alpha(tp) &&
                         px::blue(tp) == px::alpha(tp))
                          ? Tint::Alpha
                          : Tint::Full;
    const bool nearest =
        texture.filterMode() == FilterMode::Point ||
        (isWholePixelTranslation(map) && src.x == std::floor(src.x) && src.y == std::floor(src.y));
    auto span = nearest ? pickSpan<false>(mode, test_) : pickSpan<true>(mode, test_);
    const SourceRect sr = sourceRect(texture, src);
    uint32_t* base = target_->data();
    const int stride = target_->width();
    const Stencil* st = stencil_;
    forEachSpan(map, src.width, src.height, clip_,
                [&](int y, int xs, int xe, double s, double t, double ds, double dt) {
                    uint32_t* dst = base + static_cast<size_t>(y) * stride + xs;
                    const uint8_t* sten = st ? st->row(y) + xs : nullptr;
                    span(dst, sten, xe - xs, sr, s, t, ds, dt, tp);
                });
}

void Rasterizer::drawTexture(const Texture& texture, float x, float y, Color tint) {
    drawTexture(
        texture,
        Rect{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())},
        Affine2::translate(x, y), tint);
}

void Rasterizer::fillRect(const Rect& rect, Color c) {
    if (rect.width <= 0 || rect.height <= 0) return;
    fillQuad(Affine2::translate(rect.x, rect.y) * Affine2::scale(rect.width, rect.height), c);
}

void Rasterizer::fillQuad(const Affine2& map, Color c) {
    const uint32_t p = px::premultiply(c);
    if (px::alpha(p) == 0) return;
    uint32_t* base = target_->data();
    const int stride = target_->width();
    const Stencil* st = stencil_;
    const StencilTest test = test_;
    const bool opaque = px::alpha(p) == 255;
    forEachSpan(map, 1.f, 1.f, clip_, [&](int y, int xs, int xe, double, double, double, double) {
        uint32_t* dst = base + static_cast<size_t>(y) * stride;
        if (!st) {
            if (opaque)
                std::fill(dst + xs, dst + xe, p);
            else
                for (int x = xs; x < xe; ++x) dst[x] = px::over(p, dst[x]);
            return;
        }
        const uint8_t* sten = st->row(y);
        const bool wantInside = test == StencilTest::Inside;
        for (int x = xs; x < xe; ++x)
            if ((sten[x] != 0) == wantInside) dst[x] = px::over(p, dst[x]);
    });
}

void Rasterizer::writeMask(Stencil& stencil, const Texture& texture, const Rect& src,
                           const Affine2& map, float alphaCutoff, const PixelRect& clip) {
    if (texture.empty() || src.width <= 0 || src.height <= 0) return;
    if (alphaCutoff >= 1.f) return;  // no alpha is above 1
    const int threshold =
        alphaCutoff < 0 ? -1 : static_cast<int>(std::floor(alphaCutoff * 255.f + 1e-4f));
    const SourceRect r = sourceRect(texture, src);
    const PixelRect area = clip.intersect({0, 0, stencil.width(), stencil.height()});
    const int xmax = r.x1 - 1, ymax = r.y1 - 1;
    forEachSpan(
        map, src.width, src.height, area,
        [&](int y, int xs, int xe, double s, double t, double ds, double dt) {
            uint8_t* row = stencil.row(y);
            int fs = toFixed(r.ox + s - 0.5), ft = toFixed(r.oy + t - 0.5);
            const int fds = toFixed(ds), fdt = toFixed(dt);
            for (int x = xs; x < xe; ++x, fs += fds, ft += fdt) {
                const int ix = fs >> 16, iy = ft >> 16;
                const uint32_t fx = static_cast<uint32_t>(fs >> 8) & 0xff;
                const uint32_t fy = static_cast<uint32_t>(ft >> 8) & 0xff;
                const int x0 = std::clamp(ix, r.x0, xmax), x1 = std::clamp(ix + 1, r.x0, xmax);
                const int y0 = std::clamp(iy, r.y0, ymax), y1 = std::clamp(iy + 1, r.y0, ymax);
                const uint32_t* r0 = r.pixels + static_cast<size_t>(y0) * r.stride;
                const uint32_t* r1 = r.pixels + static_cast<size_t>(y1) * r.stride;
                const uint32_t a00 = px::alpha(r0[x0]), a10 = px::alpha(r0[x1]);
                const uint32_t a01 = px::alpha(r1[x0]), a11 = px::alpha(r1[x1]);
                const uint32_t top = a00 * (256 - fx) + a10 * fx;
                const uint32_t bottom = a01 * (256 - fx) + a11 * fx;
                const int a = static_cast<int>((top * (256 - fy) + bottom * fy) >> 16);
                if (a > threshold) row[x] = 1;
            }
        });
}

}  // namespace engine
