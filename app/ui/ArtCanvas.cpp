#include "app/ui/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Quillo14 {

using engine::Color;
using engine::Vec2;

namespace {
float clampf(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

// Projects p onto the line and clamps the position to 0..1, so points past an end measure to that
// end, which gives strokes their round caps. When a equals b the position is 0 and the result is
// the distance to a, which Mask::disc relies on.
float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? clampf((ap.x * ab.x + ap.y * ab.y) / len2, 0, 1) : 0;
    Vec2 q = a + ab * t;
    return (p - q).length();
}

}  // namespace

void ArtCanvas::Mask::segment(Vec2 a, Vec2 b, float w) {
    const float r = w * 0.5f;
    // The box has a spare pixel on each side for the soft edge. A piece wholly off the mask leaves
    // an empty range, so the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = distToSegment({x + 0.5f, y + 0.5f}, a, b);
            // Coverage ramps over one pixel centred on the edge: with r = 2, a distance of 1.5
            // gives 1, 2 gives 0.5 and 2.5 gives 0.
            float c = clampf(r - d + 0.5f, 0, 1);
            float& dst = cover[static_cast<size_t>(y) * width + x];
            dst = std::max(dst, c);
        }
}

void ArtCanvas::Mask::disc(Vec2 c, float radius) {
    // A zero-length capsule is a disc; the width is doubled because segment halves it.
    segment(c, c, radius * 2);
}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.f) {}

ArtCanvas::ArtCanvas(const engine::Image& start) : ArtCanvas(start.width(), start.height()) {
    const uint8_t* s = start.data();
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = s[i + 3] / 255.f;
        // Colour is scaled by alpha because blend works on premultiplied pixels.
        px_[i] = s[i] / 255.f * a;
        px_[i + 1] = s[i + 1] / 255.f * a;
        px_[i + 2] = s[i + 2] / 255.f * a;
        px_[i + 3] = a;
    }
}

// Overwrites the pixels instead of blending, so a transparent colour really empties the canvas.
void ArtCanvas::clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void ArtCanvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = c.a * coverage;
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void ArtCanvas::fill(const Mask& mask, Color c) {
    // Only the area common to both is visited, and the mask is indexed by its own width, so
    // differing sizes stay in range.
    const int w = std::min(width_, mask.width), h = std::min(height_, mask.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cov = mask.cover[static_cast<size_t>(y) * mask.width + x];
            if (cov > 0) blend(x, y, c, cov);
        }
}

void ArtCanvas::disc(Vec2 c, float radius, Color color) {
    // An inner radius of -1 turns off the hole test in ring.
    ring(c, -1, radius, color);
}

void ArtCanvas::ring(Vec2 c, float inner, float outer, Color color) {
    // Truncation differs from floor only for negative values, which the maximum raises to 0
    // anyway.
    const int x0 = std::max(0, static_cast<int>(c.x - outer - 1));
    const int x1 = std::min(width_ - 1, static_cast<int>(c.x + outer + 1));
    const int y0 = std::max(0, static_cast<int>(c.y - outer - 1));
    const int y1 = std::min(height_ - 1, static_cast<int>(c.y + outer + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = (Vec2{x + 0.5f, y + 0.5f} - c).length();
            float cov = clampf(outer - d + 0.5f, 0, 1);
            // The smaller of the two edge coverages wins: with radii 3 and 5, a distance of 3
            // gives 0.5, 4 gives 1 and 5 gives 0.5.
            if (inner > 0) cov = std::min(cov, clampf(d - inner + 0.5f, 0, 1));
            blend(x, y, color, cov);
        }
}

void ArtCanvas::glow(Vec2 c, float radius, Color color) {
    const int x0 = std::max(0, static_cast<int>(c.x - radius));
    const int x1 = std::min(width_ - 1, static_cast<int>(c.x + radius));
    const int y0 = std::max(0, static_cast<int>(c.y - radius));
    const int y1 = std::min(height_ - 1, static_cast<int>(c.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float t = 1 - (Vec2{x + 0.5f, y + 0.5f} - c).length() / radius;
            // Squaring makes the falloff steeper near the centre: halfway out, t is 0.5 and the
            // coverage 0.25.
            if (t > 0) blend(x, y, color, t * t);
        }
}

void ArtCanvas::radial(Vec2 c, float maxRadius, const std::function<float(float)>& radiusAt,
                       Color color) {
    const int x0 = std::max(0, static_cast<int>(c.x - maxRadius - 1));
    const int x1 = std::min(width_ - 1, static_cast<int>(c.x + maxRadius + 1));
    const int y0 = std::max(0, static_cast<int>(c.y - maxRadius - 1));
    const int y1 = std::min(height_ - 1, static_cast<int>(c.y + maxRadius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec2 d = Vec2{x + 0.5f, y + 0.5f} - c;
            // The angle runs from -pi to pi. The returned radius must not exceed maxRadius, or the
            // bounding box cuts the shape off.
            float cov = clampf(radiusAt(std::atan2(d.y, d.x)) - d.length() + 0.5f, 0, 1);
            blend(x, y, color, cov);
        }
}

void ArtCanvas::polygon(const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    // Four sub-scanlines a row; along each, the spans between crossings (even-odd) cover the
    // pixels they overlap exactly.
    constexpr int kSub = 4;
    std::vector<float> row(static_cast<size_t>(width_) + 1);
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.f);
        int lo = width_, hi = -1;
        for (int s = 0; s < kSub; ++s) {
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the row's height.
            const float sy = y + (s + 0.5f) / kSub;
            xs.clear();
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vec2& a = pts[i];
                const Vec2& b = pts[j];
                // Treating one end as exclusive counts a vertex lying on the scanline consistently
                // and keeps the number of crossings even. Horizontal edges never pass, so the
                // division below cannot be by zero.
                if ((a.y > sy) != (b.y > sy))
                    xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const float xa = std::max(0.f, xs[k]);
                const float xb = std::min(static_cast<float>(width_), xs[k + 1]);
                if (xb <= xa) continue;
                // A span from 1.25 to 3.5 touches pixels 1 to 3 with overlaps 0.75, 1 and 0.5,
                // adding 0.1875, 0.25 and 0.125 to the row.
                const int pa = static_cast<int>(xa),
                          pb = std::min(width_ - 1, static_cast<int>(xb));
                lo = std::min(lo, pa);
                hi = std::max(hi, pb);
                for (int x = pa; x <= pb; ++x) {
                    float overlap = std::min(xb, x + 1.f) - std::max(xa, static_cast<float>(x));
                    if (overlap > 0) row[static_cast<size_t>(x)] += overlap / kSub;
                }
            }
        }
        // Blending waits until all sub-scanlines are summed, so each pixel is composited once per
        // polygon. A row without spans keeps lo above hi and is skipped.
        for (int x = lo; x <= hi; ++x)
            blend(x, y, color, std::min(1.f, row[static_cast<size_t>(x)]));
    }
}

void ArtCanvas::star(Vec2 c, int points, float outer, float inner, float angle, Color color) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = angle + static_cast<float>(i) * engine::kPi / static_cast<float>(points);
        // Screen y points down: counter-clockwise on the screen means y decreasing.
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    polygon(pts, color);
}

void ArtCanvas::image(const engine::Image& src, int x, int y, Color tint) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            engine::Rgba8 p = src.pixel(sx, sy);
            if (p.a == 0) continue;
            // The tint's alpha travels in the colour and the picture's as coverage, and blend
            // multiplies them.
            Color c{p.r / 255.f * tint.r, p.g / 255.f * tint.g, p.b / 255.f * tint.b, tint.a};
            blend(x + sx, y + sy, c, p.a / 255.f);
        }
}

engine::Image ArtCanvas::toImage() const {
    engine::Image out(width_, height_);
    uint8_t* d = out.data();
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        auto ch = [&](float v) {
            // Divides the alpha back out; fully transparent pixels become 0 rather than dividing
            // by zero. Adding 0.5 before the cast rounds to nearest, so 0.5 becomes 128.
            float s = a > 0 ? v / a : 0;
            return static_cast<uint8_t>(clampf(s, 0, 1) * 255.f + 0.5f);
        };
        d[i] = ch(px_[i]);
        d[i + 1] = ch(px_[i + 1]);
        d[i + 2] = ch(px_[i + 2]);
        d[i + 3] = static_cast<uint8_t>(clampf(a, 0, 1) * 255.f + 0.5f);
    }
    return out;
}

}  // namespace Tamsel::Quillo14
