#pragma once
#include <algorithm>
#include <vector>

#include "app/art/Painter.h"

namespace Tamsel::Quillo14::art {

// Places the sticker game's drawings (authored on a square of `design` pixels, origin top-left)
// anywhere on a painter: at (x, y) with `s` painter pixels per design pixel. The same drawing
// then makes the full picture file, the selector's small picture and the game-select tile.
//
// A drawing may reach past its square (hills, ground); a painter of the square's own size cuts
// that off, and `clip` (design pixels a side, 0: none) does it on a bigger painter.
struct DesignFrame {
    float x = 0, y = 0, s = 1;
    float clip = 0;

    float X(float u) const { return x + u * s; }
    float Y(float v) const { return y + v * s; }
    float L(float d) const { return d * s; }

    Shape circle(float cx, float cy, float r) const { return cut(art::circle(X(cx), Y(cy), L(r))); }
    Shape ellipse(float cx, float cy, float rx, float ry) const {
        return cut(art::ellipse(X(cx), Y(cy), L(rx), L(ry)));
    }
    Shape rect(float x0, float y0, float w, float h, float r = 0) const {
        return cut(art::roundRect(X(x0), Y(y0), L(w), L(h), L(r)));
    }
    Shape polygon(std::vector<engine::Vec2> pts) const {
        for (auto& p : pts) p = {X(p.x), Y(p.y)};
        return cut(art::polygon(std::move(pts)));
    }
    Shape line(std::vector<engine::Vec2> pts, float width) const {
        for (auto& p : pts) p = {X(p.x), Y(p.y)};
        return cut(art::polyline(std::move(pts), L(width)));
    }
    Shape star(float cx, float cy, float outer, float inner, int points, float rot = -90) const {
        return cut(art::star(X(cx), Y(cy), L(outer), L(inner), points, rot));
    }
    Shape heart(float cx, float cy, float size) const {
        return cut(art::heart(X(cx), Y(cy), L(size)));
    }
    // The shape inside the clip square only.
    Shape cut(Shape shape) const {
        if (clip <= 0) return shape;
        const engine::Rect box{X(0), Y(0), L(clip), L(clip)};
        const engine::Rect& b = shape.bounds;
        const float x0 = std::max(b.x, box.x), y0 = std::max(b.y, box.y);
        const float x1 = std::min(b.xMax(), box.xMax()), y1 = std::min(b.yMax(), box.yMax());
        return {[d = std::move(shape.distance), box](float px, float py) {
                    const float outside = std::max(std::max(box.x - px, px - box.xMax()),
                                                   std::max(box.y - py, py - box.yMax()));
                    return std::max(d(px, py), outside);
                },
                {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
    }
    Paint vertical(engine::Color top, engine::Color bottom, float y0, float y1) const {
        return art::vertical(top, bottom, Y(y0), Y(y1));
    }
    Paint radial(engine::Color inner, engine::Color outer, float cx, float cy, float r) const {
        return art::radial(inner, outer, X(cx), Y(cy), L(r));
    }
};

}  // namespace Tamsel::Quillo14::art
