#pragma once
// Internal to the module: the rows and spans of target pixels a quad covers.
#include <algorithm>
#include <cmath>

#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"

namespace engine::raster {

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

}  // namespace engine::raster
