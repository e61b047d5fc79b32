#include "app/art/CoverMask.h"

#include <cmath>

namespace Tamsel::Quillo14::art {

using engine::Vec2;

namespace {

float clampf(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? clampf((ap.x * ab.x + ap.y * ab.y) / len2, 0, 1) : 0;
    Vec2 q = a + ab * t;
    return (p - q).length();
}

}  // namespace

void CoverMask::merge(int x, int y, float coverage) {
    x -= left_;
    y -= top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float& dst = cover_[static_cast<size_t>(y) * width_ + x];
    dst = std::max(dst, coverage);
}

// The pieces below visit the pixels of their box that lie in the window (boxes as wide as their
// shape plus a pixel: every pixel they cover, whatever the window).

void CoverMask::segment(Vec2 a, Vec2 b, float w) {
    const float r = w * 0.5f;
    const int x0 = std::max(left_, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
    const int x1 =
        std::min(left_ + width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
    const int y0 = std::max(top_, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
    const int y1 =
        std::min(top_ + height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = distToSegment({x + 0.5f, y + 0.5f}, a, b);
            merge(x, y, clampf(r - d + 0.5f, 0, 1));
        }
}

void CoverMask::disc(Vec2 c, float radius) {
    segment(c, c, radius * 2);
}

void CoverMask::ring(Vec2 c, float inner, float outer) {
    const int x0 = std::max(left_, static_cast<int>(c.x - outer - 1));
    const int x1 = std::min(left_ + width_ - 1, static_cast<int>(c.x + outer + 1));
    const int y0 = std::max(top_, static_cast<int>(c.y - outer - 1));
    const int y1 = std::min(top_ + height_ - 1, static_cast<int>(c.y + outer + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = (Vec2{x + 0.5f, y + 0.5f} - c).length();
            float cov = clampf(outer - d + 0.5f, 0, 1);
            if (inner > 0) cov = std::min(cov, clampf(d - inner + 0.5f, 0, 1));
            merge(x, y, cov);
        }
}

void CoverMask::glow(Vec2 c, float radius) {
    const int x0 = std::max(left_, static_cast<int>(c.x - radius));
    const int x1 = std::min(left_ + width_ - 1, static_cast<int>(c.x + radius));
    const int y0 = std::max(top_, static_cast<int>(c.y - radius));
    const int y1 = std::min(top_ + height_ - 1, static_cast<int>(c.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float t = 1 - (Vec2{x + 0.5f, y + 0.5f} - c).length() / radius;
            if (t > 0) merge(x, y, t * t);
        }
}

void CoverMask::radial(Vec2 c, float maxRadius, const std::function<float(float)>& radiusAt) {
    const int x0 = std::max(left_, static_cast<int>(c.x - maxRadius - 1));
    const int x1 = std::min(left_ + width_ - 1, static_cast<int>(c.x + maxRadius + 1));
    const int y0 = std::max(top_, static_cast<int>(c.y - maxRadius - 1));
    const int y1 = std::min(top_ + height_ - 1, static_cast<int>(c.y + maxRadius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec2 d = Vec2{x + 0.5f, y + 0.5f} - c;
            merge(x, y, clampf(radiusAt(std::atan2(d.y, d.x)) - d.length() + 0.5f, 0, 1));
        }
}

void CoverMask::polygon(const std::vector<Vec2>& pts) {
    if (pts.size() < 3 || width_ <= 0) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(top_, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(top_ + height_ - 1, static_cast<int>(std::ceil(maxY)));
    const float xMin = static_cast<float>(left_), xEnd = static_cast<float>(left_ + width_);
    // Four sub-scanlines a row; along each, the spans between crossings (even-odd) cover the
    // pixels they overlap exactly.
    constexpr int kSub = 4;
    std::vector<float> row(static_cast<size_t>(width_) + 1);
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.f);
        int lo = left_ + width_, hi = left_ - 1;
        for (int s = 0; s < kSub; ++s) {
            const float sy = y + (s + 0.5f) / kSub;
            xs.clear();
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vec2& a = pts[i];
                const Vec2& b = pts[j];
                if ((a.y > sy) != (b.y > sy))
                    xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const float xa = std::max(xMin, xs[k]);
                const float xb = std::min(xEnd, xs[k + 1]);
                if (xb <= xa) continue;
                const int pa = static_cast<int>(xa),
                          pb = std::min(left_ + width_ - 1, static_cast<int>(xb));
                lo = std::min(lo, pa);
                hi = std::max(hi, pb);
                for (int x = pa; x <= pb; ++x) {
                    float overlap = std::min(xb, x + 1.f) - std::max(xa, static_cast<float>(x));
                    if (overlap > 0) row[static_cast<size_t>(x - left_)] += overlap / kSub;
                }
            }
        }
        for (int x = lo; x <= hi; ++x)
            merge(x, y, std::min(1.f, row[static_cast<size_t>(x - left_)]));
    }
}

std::vector<Vec2> CoverMask::starPoints(Vec2 c, int points, float outer, float inner, float angle) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = angle + static_cast<float>(i) * engine::kPi / static_cast<float>(points);
        // Screen y points down: counter-clockwise on the screen means y decreasing.
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return pts;
}

}  // namespace Tamsel::Quillo14::art
