// The shapes, paints and colours the painter draws with (declared with the painter).
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/art/Painter.h"
#include "app/art/SolidPaint.h"
#include "app/art/VerticalPaint.h"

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

Rect shapesInflate(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Plain square root: std::hypot's care for overflow costs a third of the painting time, and no
// drawing comes near the float range.
float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Closest distance from (x, y) to the segment a-c, squared.
float segmentDistance2(float x, float y, Vec2 a, Vec2 c) {
    float ex = c.x - a.x, ey = c.y - a.y, wx = x - a.x, wy = y - a.y;
    float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
    float dx = wx - ex * t, dy = wy - ey * t;
    return dx * dx + dy * dy;
}

// One edge of a polygon with what its distance needs worked out once: the same arithmetic as
// segmentDistance2(), and the edge's box.
struct PolygonEdge {
    Vec2 a, c;
    float ex, ey, len2;
    float x0, x1, y0, y1;

    float distance2(float x, float y) const {
        float wx = x - a.x, wy = y - a.y;
        float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
        float dx = wx - ex * t, dy = wy - ey * t;
        return dx * dx + dy * dy;
    }
};

PolygonEdge edgeOf(Vec2 a, Vec2 c) {
    const float ex = c.x - a.x, ey = c.y - a.y;
    return {a,
            c,
            ex,
            ey,
            ex * ex + ey * ey,
            std::min(a.x, c.x),
            std::max(a.x, c.x),
            std::min(a.y, c.y),
            std::max(a.y, c.y)};
}

}  // namespace

// ---------------------------------------------------------------- shapes

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return length(x - cx, y - cy) - r; },
            {cx - r, cy - r, 2 * r, 2 * r}};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                float nx = (x - cx) / rx, ny = (y - cy) / ry;
                float k = length(nx, ny);
                // First-order distance: exact on the axes, close enough for edges elsewhere.
                float gx = nx / rx, gy = ny / ry;
                float g = length(gx, gy);
                return g > 1e-6f ? (k - 1.f) * k / g : -std::min(rx, ry);
            },
            {cx - rx, cy - ry, 2 * rx, 2 * ry}};
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    float r = std::min({radius, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2, hw = w / 2 - r, hh = h / 2 - r;
    return {[=](float px, float py) {
                float qx = std::abs(px - cx) - hw, qy = std::abs(py - cy) - hh;
                float outside = length(std::max(qx, 0.f), std::max(qy, 0.f));
                return outside + std::min(std::max(qx, qy), 0.f) - r;
            },
            {x, y, w, h}};
}

Shape polygon(std::vector<Vec2> pts) {
    Rect b{pts.empty() ? 0 : pts[0].x, pts.empty() ? 0 : pts[0].y, 0, 0};
    for (auto& p : pts) b = unionRect(b, {p.x, p.y, 0, 0});
    auto edges = std::make_shared<std::vector<PolygonEdge>>();
    edges->reserve(pts.size());
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        edges->push_back(edgeOf(pts[j], pts[i]));
    return {[edges](float x, float y) {
                const auto& e = *edges;
                if (e.empty()) return std::numeric_limits<float>::max();
                float best = std::numeric_limits<float>::max();
                bool inside = false;
                for (const PolygonEdge& s : e) {
                    // An edge whose box lies farther than the nearest edge so far cannot be nearer.
                    const float bx = std::max({s.x0 - x, 0.f, x - s.x1});
                    const float by = std::max({s.y0 - y, 0.f, y - s.y1});
                    if (bx * bx + by * by < best) best = std::min(best, s.distance2(x, y));
                    if ((s.a.y > y) != (s.c.y > y) &&
                        x < s.a.x + (y - s.a.y) * (s.c.x - s.a.x) / (s.c.y - s.a.y))
                        inside = !inside;
                }
                best = std::sqrt(best);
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
                for (size_t i = 1; i < p.size(); ++i)
                    best = std::min(best, segmentDistance2(x, y, p[i - 1], p[i]));
                return std::sqrt(best) - half;
            },
            shapesInflate(b, width / 2)};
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
        float t = 2 * engine::kPi * i / 96;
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

Shape intersect(Shape a, Shape b) {
    return {
        [a = a.distance, b = b.distance](float x, float y) { return std::max(a(x, y), b(x, y)); },
        a.bounds};
}

Shape grow(Shape s, float by) {
    return {[d = s.distance, by](float x, float y) { return d(x, y) - by; },
            shapesInflate(s.bounds, std::max(by, 0.f))};
}

Shape offset(Shape s, float dx, float dy) {
    Rect b = s.bounds;
    b.x += dx;
    b.y += dy;
    return {[d = s.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); }, b};
}

// ---------------------------------------------------------------- paints and colours

Paint solid(Color c) {
    return SolidPaint{c};
}

Paint vertical(Color top, Color bottom, float y0, float y1) {
    return VerticalPaint{top, bottom, y0, y1};
}

Paint radial(Color inner, Color outer, float cx, float cy, float r) {
    return [=](float x, float y) {
        return mix(inner, outer, std::clamp(length(x - cx, y - cy) / r, 0.f, 1.f));
    };
}

Color hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}

Color mix(Color a, Color b, float t) {
    return engine::lerp(a, b, t);
}

}  // namespace Tamsel::Quillo14::art
