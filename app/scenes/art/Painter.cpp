#include "app/scenes/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/render/Font.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

Rect unionRect(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect inflate(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Squared distances to the nearest marked sample along one line (Felzenszwalb–Huttenlocher).
void edt1d(const std::vector<double>& f, std::vector<double>& d, int n, std::vector<int>& v,
           std::vector<double>& z) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    auto meet = [&](int q, int p) { return ((f[q] + q * q) - (f[p] + p * p)) / (2.0 * (q - p)); };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

// Euclidean distance of every pixel to the nearest pixel whose alpha is at least one half.
std::vector<double> distanceField(const engine::Image& img) {
    const int w = img.width(), h = img.height();
    constexpr double big = 1e12;
    std::vector<double> grid(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) grid[y * w + x] = img.pixel(x, y).a >= 128 ? 0.0 : big;
    int n = std::max(w, h);
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[y * w + x];
        edt1d(f, d, h, v, z);
        for (int y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[y * w + x];
        edt1d(f, d, w, v, z);
        for (int x = 0; x < w; ++x) grid[y * w + x] = std::sqrt(d[x]);
    }
    return grid;
}

}  // namespace

// ---------------------------------------------------------------- shapes

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
            {cx - r, cy - r, 2 * r, 2 * r}};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                float nx = (x - cx) / rx, ny = (y - cy) / ry;
                float k = std::hypot(nx, ny);
                // First-order distance: exact on the axes, close enough for edges elsewhere.
                float gx = nx / rx, gy = ny / ry;
                float g = std::hypot(gx, gy);
                return g > 1e-6f ? (k - 1.f) * k / g : -std::min(rx, ry);
            },
            {cx - rx, cy - ry, 2 * rx, 2 * ry}};
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    float r = std::min({radius, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2, hw = w / 2 - r, hh = h / 2 - r;
    return {[=](float px, float py) {
                float qx = std::abs(px - cx) - hw, qy = std::abs(py - cy) - hh;
                float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
                return outside + std::min(std::max(qx, qy), 0.f) - r;
            },
            {x, y, w, h}};
}

Shape polygon(std::vector<Vec2> pts) {
    Rect b{pts.empty() ? 0 : pts[0].x, pts.empty() ? 0 : pts[0].y, 0, 0};
    for (auto& p : pts) b = unionRect(b, {p.x, p.y, 0, 0});
    auto shared = std::make_shared<std::vector<Vec2>>(std::move(pts));
    return {[shared](float x, float y) {
                const auto& p = *shared;
                float best = std::numeric_limits<float>::max();
                bool inside = false;
                for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    Vec2 a = p[j], c = p[i];
                    float ex = c.x - a.x, ey = c.y - a.y;
                    float wx = x - a.x, wy = y - a.y;
                    float len2 = ex * ex + ey * ey;
                    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
                    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
                    if ((a.y > y) != (c.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
                }
                return inside ? -best : best;
            },
            b};
}

Shape polyline(std::vector<Vec2> pts, float width) {
    Rect b{pts.empty() ? 0 : pts[0].x, pts.empty() ? 0 : pts[0].y, 0, 0};
    for (auto& p : pts) b = unionRect(b, {p.x, p.y, 0, 0});
    auto shared = std::make_shared<std::vector<Vec2>>(std::move(pts));
    return {[shared, half = width / 2](float x, float y) {
                const auto& p = *shared;
                float best = std::numeric_limits<float>::max();
                for (size_t i = 1; i < p.size(); ++i) {
                    Vec2 a = p[i - 1], c = p[i];
                    float ex = c.x - a.x, ey = c.y - a.y, wx = x - a.x, wy = y - a.y;
                    float len2 = ex * ex + ey * ey;
                    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
                    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
                }
                return best - half;
            },
            inflate(b, width / 2)};
}

Shape star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDeg + 180.f * i / points) * engine::kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(p));
}

Shape heart(float cx, float cy, float size) {
    std::vector<Vec2> p;
    const float s = size / 32.f;
    for (int i = 0; i < 96; ++i) {
        float t = 2 * 3.14159265f * i / 96;
        float x = 16 * std::pow(std::sin(t), 3.f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + x * s, cy - y * s});
    }
    return polygon(std::move(p));
}

Shape unite(Shape a, Shape b) {
    return {
        [a = a.distance, b = b.distance](float x, float y) { return std::min(a(x, y), b(x, y)); },
        unionRect(a.bounds, b.bounds)};
}

Shape subtract(Shape a, Shape b) {
    return {
        [a = a.distance, b = b.distance](float x, float y) { return std::max(a(x, y), -b(x, y)); },
        a.bounds};
}

Shape grow(Shape s, float by) {
    return {[d = s.distance, by](float x, float y) { return d(x, y) - by; },
            inflate(s.bounds, std::max(by, 0.f))};
}

Shape offset(Shape s, float dx, float dy) {
    Rect b = s.bounds;
    b.x += dx;
    b.y += dy;
    return {[d = s.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); }, b};
}

// ---------------------------------------------------------------- paints and colours

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

Paint vertical(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) {
        return mix(top, bottom, y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.f, 1.f) : 0.f);
    };
}

Paint radial(Color inner, Color outer, float cx, float cy, float r) {
    return [=](float x, float y) {
        return mix(inner, outer, std::clamp(std::hypot(x - cx, y - cy) / r, 0.f, 1.f));
    };
}

Color hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}

Color mix(Color a, Color b, float t) {
    return engine::lerp(a, b, t);
}

// ---------------------------------------------------------------- painter

Painter::Painter(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<size_t>(w_) * h_ * 4, 0.f) {}

void Painter::clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Painter::blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Painter::fill(const Shape& s, const Paint& paint, float soft) {
    soft = std::max(soft, 1.f);
    Rect b = inflate(s.bounds, soft + 1.f);
    int x0 = std::max(0, static_cast<int>(std::floor(b.x))),
        y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(b.xMax()))),
        y1 = std::min(h_, static_cast<int>(std::ceil(b.yMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float cov = std::clamp(0.5f - s.distance(fx, fy) / soft, 0.f, 1.f);
            if (cov > 0) blend(x, y, paint(fx, fy), cov);
        }
}

void Painter::stroke(const Shape& s, float width, Color c) {
    Shape ring{
        [d = s.distance, half = width / 2](float x, float y) { return std::abs(d(x, y)) - half; },
        inflate(s.bounds, width / 2)};
    fill(ring, c);
}

void Painter::bubble(const Shape& s, Color base, float depth, float outline, Color outlineColor) {
    Color dark = mix(base, engine::Color::black(), 0.28f);
    Color light = mix(base, engine::Color::white(), 0.35f);
    float top = s.bounds.y, bottom = s.bounds.yMax();
    // Soft shadow, the darker rim, then the face with a light top.
    fill(offset(s, 0, depth * 0.9f + 4), Color{0, 0, 0, 0.22f}, depth * 0.9f + 2);
    if (outline > 0) fill(grow(offset(s, 0, depth), outline), outlineColor);
    fill(offset(s, 0, depth), dark);
    if (outline > 0) fill(grow(s, outline), outlineColor);
    fill(s, vertical(light, base, top, top + (bottom - top) * 0.6f));
    // The gloss: a pale band across the upper part.
    Shape gloss = roundRect(s.bounds.x + s.bounds.width * 0.12f, top + s.bounds.height * 0.07f,
                            s.bounds.width * 0.76f, s.bounds.height * 0.2f, s.bounds.height * 0.1f);
    fill(Shape{[g = gloss.distance, d = s.distance](float x, float y) {
                   return std::max(g(x, y), d(x, y) + 6);
               },
               gloss.bounds},
         Color{1, 1, 1, 0.28f}, 3);
}

std::string Painter::fontPath() {
    // The proportional cut of the default face reads better in big display texts.
    static const std::string path = [] {
        std::string def = engine::Font::defaultPath();
        auto slash = def.rfind('/');
        std::string proportional =
            (slash == std::string::npos ? std::string() : def.substr(0, slash + 1)) +
            "VL-PGothic-Regular.ttf";
        std::error_code ec;
        return std::filesystem::exists(proportional, ec) ? proportional : def;
    }();
    return path;
}

engine::Vec2 Painter::measure(const std::string& utf8, int pixelSize) {
    return engine::Font::load(fontPath(), pixelSize)->measure(utf8);
}

void Painter::drawGlyphs(const engine::Image& glyphs, float left, float top, Color fillColor,
                         float bold, float outline, Color outlineColor) {
    if (glyphs.empty()) return;
    const int pad = static_cast<int>(std::ceil(outline + bold)) + 2;
    const int gw = glyphs.width() + 2 * pad, gh = glyphs.height() + 2 * pad;
    engine::Image padded(gw, gh);
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            padded.setPixel(x + pad, y + pad, glyphs.pixel(x, y));
    const int ox = static_cast<int>(std::lround(left)) - pad,
              oy = static_cast<int>(std::lround(top)) - pad;
    std::vector<double> dist = distanceField(padded);
    auto coverage = [&](int x, int y, float grownBy) {
        float cov = padded.pixel(x, y).a / 255.f;
        if (grownBy > 0)
            cov = std::max(
                cov, std::clamp(grownBy + 0.5f - static_cast<float>(dist[y * gw + x]), 0.f, 1.f));
        return cov;
    };
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass)
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                float cov = coverage(x, y, pass == 0 ? bold + outline : bold);
                int tx = ox + x, ty = oy + y;
                if (cov > 0 && tx >= 0 && ty >= 0 && tx < w_ && ty < h_)
                    blend(tx, ty, pass == 0 ? outlineColor : fillColor, cov);
            }
}

void Painter::text(const std::string& utf8, int pixelSize, float cx, float cy, Color fillColor,
                   float outline, Color outlineColor, const std::vector<Color>& colors,
                   float letterGap) {
    auto font = engine::Font::load(fontPath(), pixelSize);
    if (!font->valid()) return;
    const float bold = pixelSize * 0.03f;
    engine::TextStyle style;
    style.color = engine::Color::white();
    if (colors.empty() && letterGap == 0) {
        engine::Image glyphs = font->render(utf8, style);
        drawGlyphs(glyphs, cx - glyphs.width() / 2.f, cy - glyphs.height() / 2.f, fillColor, bold,
                   outline, outlineColor);
        return;
    }
    std::vector<std::string> chars = characters(utf8);
    std::vector<engine::Image> images;
    float total = 0;
    for (auto& ch : chars) {
        images.push_back(font->render(ch, style));
        total += font->measure(ch).x;
    }
    total += letterGap * static_cast<float>(chars.size() > 0 ? chars.size() - 1 : 0);
    float x = cx - total / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        Color c = colors.empty() ? fillColor : colors[i % colors.size()];
        const engine::Image& g = images[i];
        drawGlyphs(g, x, cy - g.height() / 2.f, c, bold, outline, outlineColor);
        x += font->measure(chars[i]).x + letterGap;
    }
}

engine::Image Painter::image() const {
    engine::Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            float a = p[3];
            if (a <= 0) continue;
            out.setPixel(x, y, engine::Rgba8::fromColor({p[0] / a, p[1] / a, p[2] / a, a}));
        }
    return out;
}

std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        n = std::min(n, utf8.size() - i);
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace Tamsel::Quillo14::art
