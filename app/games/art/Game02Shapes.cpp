#include "app/games/art/Game02Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/games/art/GameArtKit.h"

namespace Tamsel::Quillo14 {

namespace {

using art::Painter;
using art::Shape;
using engine::Color;
using engine::Vec2;
using gameart::rounded;

using engine::kPi;

// Places and sizes inside a look's box: (-1, -1) its top-left corner, (1, 1) its bottom-right.
struct Box {
    // Centre and half sizes in pixels, and `u`, the pixels per world unit. A roof of 4 by 2 units
    // at 100 pixels a unit has hw 200 and hh 100.
    float cx, cy, hw, hh, u;
    float X(float nx) const { return cx + nx * hw; }
    float Y(float ny) const { return cy + ny * hh; }
    // The shorter half side. Radii measured by it stay circular when the box is not square.
    float m() const { return std::min(hw, hh); }
    Vec2 P(float nx, float ny) const { return {X(nx), Y(ny)}; }
    Shape ellipse(float nx, float ny, float rx, float ry) const {
        return art::ellipse(X(nx), Y(ny), rx * hw, ry * hh);
    }
    // (nx, ny) is the top-left corner and (nw, nh) the full size, so -1, -1, 2, 2 covers the box.
    // The corner radius is a share of m().
    Shape rect(float nx, float ny, float nw, float nh, float r) const {
        return art::roundRect(X(nx), Y(ny), nw * hw, nh * hh, r * m());
    }
    Shape poly(std::initializer_list<Vec2> pts, float r) const {
        std::vector<Vec2> out;
        for (Vec2 q : pts) out.push_back(P(q.x, q.y));
        return rounded(art::polygon(std::move(out)), r * m());
    }
};

const std::vector<Game02Shapes::Look> kShapes02Looks{
    // Game0201: simple shapes, each its own colour.
    {"circle", {2.2f, 2.2f}, 0xF0433A, true},
    {"triangle", {2.4f, 2.1f}, 0x2F7FE6, false},
    {"square", {2.1f, 2.1f}, 0x2DB84C, false},
    {"star", {2.4f, 2.3f}, 0xFFC21A, true},
    {"heart", {2.3f, 2.1f}, 0xFF5FA2, true},
    {"diamond", {2.0f, 2.5f}, 0xFF8C1A, false},
    {"hexagon", {2.3f, 2.1f}, 0x9B5DE5, true},
    // Game0202: parts of a house and a tree...
    {"chimney", {0.6f, 1.1f}, 0xB5563A, false},
    {"roof", {4.0f, 2.0f}, 0xE8505B, false},
    {"wall", {3.2f, 2.5f}, 0xFFD35C, false},
    {"trunk", {0.75f, 1.7f}, 0x9B5E35, false},
    {"crown", {3.0f, 2.7f}, 0x43B649, true},
    // ...of a car and a flower...
    {"cabin", {2.2f, 1.1f}, 0x7FD3FF, false},
    {"carbody", {3.6f, 1.2f}, 0xFF6B3D, false},
    {"wheel", {1.1f, 1.1f}, 0x4A4A5A, true},
    {"stem", {1.2f, 2.2f}, 0x2EB872, false},
    {"blossom", {2.2f, 2.2f}, 0xFF7EB9, true},
    // ...and of a bear and a fish.
    {"bearbody", {2.4f, 2.4f}, 0x9A6840, true},
    {"bearhead", {2.4f, 2.1f}, 0xC08656, true},
    {"fishtail", {1.2f, 1.5f}, 0xFFB020, false},
    {"fishfin", {1.1f, 0.7f}, 0xFF8A3D, false},
    {"fishbody", {2.8f, 1.7f}, 0x3AA0FF, true},
};

// An unknown type gets a box of one unit, so the painting code needs no null check for the size.
Box BoxOf(const std::string& type, float cx, float cy, float ppu) {
    const Game02Shapes::Look* look = Game02Shapes::Find(type);
    const Vec2 size = look ? look->size : Vec2{1, 1};
    return {cx, cy, size.x * ppu / 2, size.y * ppu / 2, ppu};
}

// Each branch draws in box coordinates, so a new size in kLooks stretches or shrinks its shape
// without a change here. A type without a branch ends as a circle.
Shape ShapeOf(const std::string& t, const Box& b) {
    const float m = b.m();
    if (t == "triangle") return b.poly({{0, -1}, {1, 1}, {-1, 1}}, 0.14f);
    if (t == "square") return b.rect(-1, -1, 2, 2, 0.2f);
    if (t == "star") {
        // A five-pointed star's box is 1.902 R wide and 1.809 R high, its centre 0.095 R
        // above the star's.
        const float r = std::min(2 * b.hw / 1.902f, 2 * b.hh / 1.809f);
        // For 2.4 by 2.3 units at 100 pixels a unit the width decides: 240 / 1.902 gives r of
        // about 126, against 127 from the height. The centre then moves down about 12 pixels.
        return rounded(art::star(b.cx, b.cy + 0.0955f * r, r, r * 0.5f, 5), r * 0.07f);
    }
    // Width alone sets the heart's scale. With hw 115 its centre is raised by 2.5 * 115 / 16,
    // about 18 pixels.
    if (t == "heart") return art::heart(b.cx, b.cy - 2.5f * b.hw / 16, 2 * b.hw);
    if (t == "diamond") return b.poly({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 0.12f);
    if (t == "hexagon")
        return b.poly({{-1, 0}, {-0.5f, -1}, {0.5f, -1}, {1, 0}, {0.5f, 1}, {-0.5f, 1}}, 0.1f);
    if (t == "chimney") return b.rect(-1, -1, 2, 2, 0.3f);
    if (t == "roof") return b.poly({{0, -1}, {1, 1}, {-1, 1}}, 0.16f);
    // The radius follows the shorter half side: at 100 pixels a unit the wall gets 0.1 * 125 =
    // 12.5 pixels and the narrow trunk 0.5 * 37.5 = 18.75.
    if (t == "wall" || t == "trunk") return b.rect(-1, -1, 2, 2, t == "wall" ? 0.1f : 0.5f);
    if (t == "crown") {
        Shape s = b.ellipse(0, -0.38f, 0.6f, 0.6f);
        // Centre x, centre y and radii in box shares. The side blobs reach 0.55 + 0.45 = 1, the
        // box's edge; moving them outward would push the crown out of its box.
        const float blobs[][4] = {{-0.55f, 0.1f, 0.45f, 0.5f},
                                  {0.55f, 0.1f, 0.45f, 0.5f},
                                  {-0.27f, 0.45f, 0.5f, 0.5f},
                                  {0.3f, 0.45f, 0.5f, 0.5f},
                                  {0, 0.1f, 0.6f, 0.6f}};
        for (auto& q : blobs) s = art::unite(s, b.ellipse(q[0], q[1], q[2], q[3]));
        return s;
    }
    if (t == "cabin") return b.poly({{-0.55f, -1}, {0.55f, -1}, {1, 1}, {-1, 1}}, 0.2f);
    if (t == "carbody") return b.rect(-1, -1, 2, 2, 0.9f);
    if (t == "stem") {
        Shape s = b.rect(-0.16f, -1, 0.32f, 2, 0.3f);
        // Each leaf runs from the stalk's middle line to the box's side: -0.5 - 0.5 = -1 here and
        // 0.5 + 0.5 = 1 for the other. CarFlowerDetails repeats both leaf centres for the veins.
        s = art::unite(s, b.ellipse(-0.5f, 0.25f, 0.5f, 0.19f));
        return art::unite(s, b.ellipse(0.5f, -0.2f, 0.5f, 0.19f));
    }
    if (t == "blossom") {
        Shape s = art::circle(b.cx, b.cy, m * 0.5f);
        // Six petals, the first at -90 degrees, which is the top. They reach 0.62 + 0.36 = 0.98 of
        // m, just inside the box, and neighbours overlap because their centres are 0.62 m apart
        // and their diameters 0.72 m.
        for (int k = 0; k < 6; ++k) {
            const float a = (60.f * k - 90.f) * kPi / 180;
            s = art::unite(s, art::circle(b.cx + std::cos(a) * m * 0.62f,
                                          b.cy + std::sin(a) * m * 0.62f, m * 0.36f));
        }
        return s;
    }
    if (t == "bearbody" || t == "fishbody") return b.ellipse(0, 0, 1, 1);
    if (t == "bearhead") {
        Shape s = b.ellipse(0, 0.14f, 0.82f, 0.86f);
        // The ears touch the box's top and sides (0.62 + 0.38 and 0.66 + 0.34 are both 1), and the
        // head touches its bottom (0.14 + 0.86).
        s = art::unite(s, b.ellipse(-0.66f, -0.62f, 0.34f, 0.38f));
        return art::unite(s, b.ellipse(0.66f, -0.62f, 0.34f, 0.38f));
    }
    if (t == "fishtail") return b.poly({{1, 0}, {-1, -1}, {-0.6f, 0}, {-1, 1}}, 0.12f);
    if (t == "fishfin") return b.poly({{-0.3f, -1}, {1, 1}, {-1, 1}}, 0.2f);
    return art::circle(b.cx, b.cy, m);  // circle, wheel, or a type we do not know
}

// Two eyes with a shine, pink cheeks and a smile; `s` is the face's width.
void Shapes02Face(Painter& p, float cx, float cy, float s) {
    const Color ink = art::hex(0x3A2A2A);
    for (float side : {-1.f, 1.f}) {
        p.fill(art::ellipse(cx + side * 0.22f * s, cy - 0.08f * s, 0.065f * s, 0.085f * s), ink);
        p.fill(art::circle(cx + side * 0.22f * s + 0.022f * s, cy - 0.11f * s, 0.024f * s),
               Color::white());
        p.fill(art::ellipse(cx + side * 0.36f * s, cy + 0.08f * s, 0.085f * s, 0.055f * s),
               Color{1, 0.42f, 0.5f, 0.5f}, 3);
    }
    Shape ring{[d = art::circle(cx, cy + 0.01f * s, 0.14f * s).distance, w = 0.03f * s](
                   float x, float y) { return std::abs(d(x, y)) - w; },
               {cx - 0.2f * s, cy - 0.2f * s, 0.4f * s, 0.4f * s}};
    p.fill(
        art::intersect(ring, art::roundRect(cx - 0.3f * s, cy + 0.06f * s, 0.6f * s, 0.3f * s, 0)),
        ink);
}

Color Shade(unsigned rgb, float toBlack) {
    return art::mix(art::hex(rgb), Color::black(), toBlack);
}

void HouseDetails(Painter& p, const std::string& t, const Box& b, const Shape& body) {
    const float e = b.u / 100;
    if (t == "wall") {
        // A window with a cross, a door with a knob.
        Shape window = b.rect(-0.78f, -0.62f, 0.62f, 0.62f, 0.12f);
        p.fill(art::grow(window, 6 * e), Color::white());
        p.fill(window, art::vertical(art::hex(0xBFEAFF), art::hex(0x7CCBFF), b.Y(-0.62f), b.Y(0)));
        p.fill(b.rect(-0.485f, -0.62f, 0.03f, 0.62f, 0), Color::white());
        p.fill(b.rect(-0.78f, -0.325f, 0.62f, 0.05f, 0), Color::white());
        Shape door = b.rect(0.12f, -0.3f, 0.52f, 1.3f, 0.2f);
        p.fill(art::grow(door, 5 * e), Shade(0xFFD35C, 0.25f));
        p.fill(door, art::hex(0x9B5E35));
        p.fill(art::circle(b.X(0.53f), b.Y(0.38f), 6 * e), art::hex(0xFFE28A));
    } else if (t == "roof" || t == "chimney") {
        for (float y : {-0.2f, 0.35f})
            p.fill(art::intersect(b.rect(-1, y, 2, 0.08f, 0), art::grow(body, -6 * e)),
                   Color{1, 1, 1, 0.35f});
    } else if (t == "trunk") {
        for (float x : {-0.35f, 0.25f})
            p.fill(b.rect(x, -0.6f, 0.12f, 1.1f, 0.5f), Shade(0x9B5E35, 0.22f));
    } else if (t == "crown") {
        const float apples[][2] = {
            {-0.45f, -0.1f}, {0.35f, -0.35f}, {0.1f, 0.45f}, {-0.6f, 0.55f}, {0.65f, 0.35f}};
        for (auto& a : apples) {
            p.fill(art::circle(b.X(a[0]), b.Y(a[1]), 0.14f * b.m()), art::hex(0xF0433A));
            p.fill(art::circle(b.X(a[0]) - 0.04f * b.m(), b.Y(a[1]) - 0.05f * b.m(), 0.04f * b.m()),
                   Color{1, 1, 1, 0.7f});
        }
    }
}

void CarFlowerDetails(Painter& p, const std::string& t, const Box& b) {
    const float e = b.u / 100;
    if (t == "cabin") {
        // The panes run from -0.62 to -0.08 and from 0.08 to 0.62, mirrored about the middle with
        // a post between them.
        for (float x : {-0.62f, 0.08f}) {
            Shape w = b.rect(x, -0.55f, 0.54f, 1.2f, 0.25f);
            p.fill(w,
                   art::vertical(art::hex(0xEAF8FF), art::hex(0xBDE8FF), b.Y(-0.55f), b.Y(0.65f)));
        }
    } else if (t == "carbody") {
        p.fill(b.rect(-0.04f, -0.75f, 0.05f, 1.3f, 0.5f), Shade(0xFF6B3D, 0.25f));
        p.fill(b.rect(0.12f, -0.35f, 0.18f, 0.14f, 0.5f), Shade(0xFF6B3D, 0.3f));
        p.fill(art::ellipse(b.X(0.88f), b.Y(-0.2f), 0.07f * b.hw, 0.26f * b.hh),
               art::hex(0xFFF176));
        p.fill(art::ellipse(b.X(-0.9f), b.Y(-0.2f), 0.05f * b.hw, 0.22f * b.hh),
               art::hex(0xC2185B));
    } else if (t == "wheel") {
        p.fill(art::circle(b.cx, b.cy, 0.52f * b.m()), art::hex(0xC9CED8));
        p.fill(art::circle(b.cx, b.cy, 0.2f * b.m()), art::hex(0x7A8090));
        p.fill(art::circle(b.cx - 0.16f * b.m(), b.cy - 0.18f * b.m(), 0.1f * b.m()),
               Color{1, 1, 1, 0.8f});
    } else if (t == "blossom") {
        p.fill(art::circle(b.cx, b.cy, 0.38f * b.m()), art::hex(0xFFD23F));
        // Five dots 72 degrees apart, on a circle well inside the yellow centre of 0.38 m.
        for (int k = 0; k < 5; ++k) {
            const float a = (72.f * k + 20.f) * kPi / 180;
            p.fill(art::circle(b.cx + std::cos(a) * 0.2f * b.m(), b.cy + std::sin(a) * 0.2f * b.m(),
                               5 * e),
                   art::hex(0xFF9F1C));
        }
    } else if (t == "stem") {
        // `dir` points from the stalk toward the leaf's tip. The left vein runs from -0.5 + 0.35 =
        // -0.15 to -0.5 - 0.3 = -0.8, short of the tip at -1.
        for (auto [nx, ny, dir] :
             {std::array<float, 3>{-0.5f, 0.25f, -1}, std::array<float, 3>{0.5f, -0.2f, 1}})
            p.fill(art::polyline({b.P(nx - dir * 0.35f, ny), b.P(nx + dir * 0.3f, ny)}, 4 * e),
                   Shade(0x2EB872, 0.25f));
    }
}

void AnimalDetails(Painter& p, const std::string& t, const Box& b) {
    const float e = b.u / 100;
    if (t == "bearhead") {
        for (float side : {-1.f, 1.f})
            p.fill(b.ellipse(side * 0.66f, -0.6f, 0.17f, 0.19f), art::hex(0xFFB3B3));
        p.fill(b.ellipse(0, 0.42f, 0.36f, 0.3f), art::hex(0xF3D2AE));
        p.fill(b.ellipse(0, 0.28f, 0.13f, 0.09f), art::hex(0x3A2A2A));
        Shapes02Face(p, b.cx, b.Y(0.05f), 1.1f * b.hw);
    } else if (t == "bearbody") {
        p.fill(b.ellipse(0, 0.18f, 0.55f, 0.6f), art::hex(0xE6C29A));
        for (float side : {-1.f, 1.f})
            p.fill(b.ellipse(side * 0.62f, 0.78f, 0.3f, 0.2f), Shade(0x9A6840, 0.2f));
    } else if (t == "fishbody") {
        for (float x : {-0.45f, -0.1f, 0.25f})
            for (float y : {-0.25f, 0.3f})
                p.stroke(art::circle(b.X(x + (y > 0 ? 0.17f : 0)), b.Y(y), 0.17f * b.hh), 4 * e,
                         Color{1, 1, 1, 0.4f});
        p.fill(art::circle(b.X(0.58f), b.Y(-0.18f), 0.2f * b.hh), Color::white());
        p.fill(art::circle(b.X(0.61f), b.Y(-0.18f), 0.11f * b.hh), art::hex(0x2A2030));
        p.fill(art::circle(b.X(0.64f), b.Y(-0.24f), 0.04f * b.hh), Color::white());
        p.fill(art::ellipse(b.X(0.85f), b.Y(0.25f), 0.07f * b.hw, 0.07f * b.hh),
               art::hex(0xFF6FA8));
    } else if (t == "fishtail" || t == "fishfin") {
        for (float y : {-0.35f, 0.35f})
            p.fill(art::polyline({b.P(-0.55f, y * (t == "fishfin" ? 0.3f : 1.f) +
                                                  (t == "fishfin" ? 0.55f : 0.f)),
                                  b.P(0.25f, y * 0.2f + (t == "fishfin" ? 0.55f : 0.f))},
                                 5 * e),
                   Color{1, 1, 1, 0.45f});
    }
}

}  // namespace

const std::vector<Game02Shapes::Look>& Game02Shapes::All() {
    return kShapes02Looks;
}

const Game02Shapes::Look* Game02Shapes::Find(const std::string& type) {
    for (const Look& look : kShapes02Looks)
        if (type == look.type) return &look;
    return nullptr;
}

art::Shape Game02Shapes::Outline(const std::string& type, float cx, float cy, float ppu) {
    return ShapeOf(type, BoxOf(type, cx, cy, ppu));
}

void Game02Shapes::Details(Painter& p, const std::string& type, float cx, float cy, float ppu) {
    const Box b = BoxOf(type, cx, cy, ppu);
    static const char* faced[] = {"circle", "triangle", "square", "star",
                                  "heart",  "diamond",  "hexagon"};
    for (const char* f : faced)
        if (type == f) {
            // Lower where the shape is widest.
            const float dy = type == "triangle" ? 0.3f : type == "heart" ? -0.08f : 0.05f;
            const float size = (type == "triangle" || type == "diamond" ? 0.85f : 1.f) * b.m();
            Shapes02Face(p, b.cx, b.Y(dy), size);
            return;
        }
    HouseDetails(p, type, b, ShapeOf(type, b));
    CarFlowerDetails(p, type, b);
    AnimalDetails(p, type, b);
}

void Game02Shapes::PaintPiece(Painter& p, const std::string& type, float cx, float cy, float ppu) {
    const Look* look = Find(type);
    const unsigned rgb = look ? look->color : 0xAAAAAA;
    const Box b = BoxOf(type, cx, cy, ppu);
    const float e = ppu / 100;
    const Shape body = ShapeOf(type, b);
    const Color base = art::hex(rgb);
    // The white edge lies 5 * e outside the silhouette, so the painter needs that much room around
    // the piece's box.
    p.fill(art::grow(body, 5 * e), Color::white());
    p.fill(body, art::mix(base, Color::black(), 0.22f));
    // Shrinking the lit body by 4 * e leaves the darker fill beneath visible as a rim. The light's
    // centre is up and to the left.
    p.fill(art::grow(body, -4 * e),
           art::radial(art::mix(base, Color::white(), 0.42f), base, b.X(-0.35f), b.Y(-0.45f),
                       1.6f * std::max(b.hw, b.hh)));
    Details(p, type, cx, cy, ppu);
}

void Game02Shapes::PaintOutline(Painter& p, const std::string& type, float cx, float cy,
                                float ppu) {
    // The same grey as in PaintPiece stands in for an unknown type, so piece and place still
    // match.
    const Look* look = Find(type);
    const Color base = art::hex(look ? look->color : 0xAAAAAA);
    const float e = ppu / 100;
    const Shape body = Outline(type, cx, cy, ppu);
    p.fill(body, art::mix(base, Color::white(), 0.74f));
    p.fill(art::grow(body, -10 * e), Color{1, 1, 1, 0.35f}, 6 * e);
    // A rim in the piece's colour, a white line inside it.
    p.stroke(body, 7 * e, art::mix(base, Color::black(), 0.08f));
    p.stroke(art::grow(body, -8 * e), 3 * e, Color{1, 1, 1, 0.8f});
}

}  // namespace Tamsel::Quillo14
