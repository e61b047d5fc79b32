#include "app/ui/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Quillo14 {

using engine::Color;
using engine::Vec2;

namespace {
float clampf(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? clampf((ap.x * ab.x + ap.y * ab.y) / len2, 0, 1) : 0;
    Vec2 q = a + ab * t;
    return (p - q).length();
}

bool insideEvenOdd(const std::vector<Vec2>& pts, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
}  // namespace

void ArtCanvas::Mask::segment(Vec2 a, Vec2 b, float w) {
    const float r = w * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = distToSegment({x + 0.5f, y + 0.5f}, a, b);
            float c = clampf(r - d + 0.5f, 0, 1);
            float& dst = cover[static_cast<size_t>(y) * width + x];
            dst = std::max(dst, c);
        }
}

void ArtCanvas::Mask::disc(Vec2 c, float radius) { segment(c, c, radius * 2); }

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.f) {}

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
    const int w = std::min(width_, mask.width), h = std::min(height_, mask.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cov = mask.cover[static_cast<size_t>(y) * mask.width + x];
            if (cov > 0) blend(x, y, c, cov);
        }
}

void ArtCanvas::disc(Vec2 c, float radius, Color color) { ring(c, -1, radius, color); }

void ArtCanvas::ring(Vec2 c, float inner, float outer, Color color) {
    const int x0 = std::max(0, static_cast<int>(c.x - outer - 1));
    const int x1 = std::min(width_ - 1, static_cast<int>(c.x + outer + 1));
    const int y0 = std::max(0, static_cast<int>(c.y - outer - 1));
    const int y1 = std::min(height_ - 1, static_cast<int>(c.y + outer + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = (Vec2{x + 0.5f, y + 0.5f} - c).length();
            float cov = clampf(outer - d + 0.5f, 0, 1);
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
            float cov = clampf(radiusAt(std::atan2(d.y, d.x)) - d.length() + 0.5f, 0, 1);
            blend(x, y, color, cov);
        }
}

void ArtCanvas::polygon(const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    constexpr int kS = 4;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kS; ++sy)
                for (int sx = 0; sx < kS; ++sx)
                    hits += insideEvenOdd(pts, x + (sx + 0.5f) / kS, y + (sy + 0.5f) / kS);
            if (hits) blend(x, y, color, static_cast<float>(hits) / (kS * kS));
        }
}

void ArtCanvas::star(Vec2 c, int points, float outer, float inner, float angle, Color color) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = angle + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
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
            float s = a > 0 ? v / a : 0;
            return static_cast<uint8_t>(std::lround(clampf(s, 0, 1) * 255.f));
        };
        d[i] = ch(px_[i]);
        d[i + 1] = ch(px_[i + 1]);
        d[i + 2] = ch(px_[i + 2]);
        d[i + 3] = static_cast<uint8_t>(std::lround(clampf(a, 0, 1) * 255.f));
    }
    return out;
}

}  // namespace Tamsel::Quillo14
