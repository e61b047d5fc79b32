#include <cmath>
#include <string>

#include "app/games/art/Game0301Pictures.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/Painter.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;
using engine::Vec2;

const unsigned kChipColors[] = {0xFF5E5E, 0xFF9F1C, 0xFFD23F, 0x2EB872,
                                0x3A86FF, 0xB15EFF, 0xFF66C4};

// Maps the unit square of a picture onto its place in the painter.
struct Frame {
    float x, y, s;
    float X(float u) const { return x + u * s; }
    float Y(float v) const { return y + v * s; }
    float L(float d) const { return d * s; }
};

// A round play chip: coloured disc with a white ring and a light spot.
void chip(Painter& p, const Frame& f, float u, float v, float r, Color c) {
    p.fill(circle(f.X(u), f.Y(v) + f.L(r * 0.18f), f.L(r)), engine::lerp(c, Color::black(), 0.3f));
    p.fill(circle(f.X(u), f.Y(v), f.L(r)), c);
    p.stroke(circle(f.X(u), f.Y(v), f.L(r * 0.62f)), f.L(r * 0.16f), Color{1, 1, 1, 0.85f});
    p.fill(circle(f.X(u - r * 0.35f), f.Y(v - r * 0.4f), f.L(r * 0.2f)), Color{1, 1, 1, 0.7f});
}

void chipsInBox(Painter& p, const Frame& f) {
    // Chips piled in the opening, and two on their way in.
    const float pile[][2] = {{0.30f, 0.50f}, {0.45f, 0.47f}, {0.60f, 0.49f}, {0.74f, 0.51f},
                             {0.37f, 0.40f}, {0.53f, 0.38f}, {0.67f, 0.41f}, {0.25f, 0.56f}};
    int i = 0;
    for (auto& c : pile) chip(p, f, c[0], c[1], 0.085f, hex(kChipColors[i++ % 7]));
    chip(p, f, 0.36f, 0.14f, 0.08f, hex(kChipColors[4]));
    chip(p, f, 0.66f, 0.22f, 0.08f, hex(kChipColors[0]));
    for (int k = 0; k < 3; ++k) {
        p.fill(roundRect(f.X(0.33f + k * 0.03f), f.Y(0.0f + k * 0.01f), f.L(0.014f), f.L(0.06f),
                         f.L(0.007f)),
               Color{0.4f, 0.55f, 0.9f, 0.5f});
        p.fill(roundRect(f.X(0.63f + k * 0.03f), f.Y(0.08f + k * 0.01f), f.L(0.014f), f.L(0.06f),
                         f.L(0.007f)),
               Color{1, 0.4f, 0.4f, 0.5f});
    }
    // The box: a front with a flap on each side.
    Color box = hex(0xE39B4F), dark = hex(0xB86F2C);
    p.fill(polygon({{f.X(0.12f), f.Y(0.50f)},
                    {f.X(0.20f), f.Y(0.56f)},
                    {f.X(0.20f), f.Y(0.60f)},
                    {f.X(0.06f), f.Y(0.58f)}}),
           dark);
    p.fill(polygon({{f.X(0.88f), f.Y(0.50f)},
                    {f.X(0.80f), f.Y(0.56f)},
                    {f.X(0.80f), f.Y(0.60f)},
                    {f.X(0.94f), f.Y(0.58f)}}),
           dark);
    Shape front = roundRect(f.X(0.16f), f.Y(0.56f), f.L(0.68f), f.L(0.36f), f.L(0.04f));
    p.fill(offset(front, 0, f.L(0.025f)), dark);
    p.fill(front, vertical(hex(0xF2B56B), box, f.Y(0.56f), f.Y(0.92f)));
    p.fill(roundRect(f.X(0.46f), f.Y(0.56f), f.L(0.08f), f.L(0.36f), 0), Color{1, 1, 1, 0.25f});
    p.fill(heart(f.X(0.5f), f.Y(0.76f), f.L(0.14f)), hex(0xFF6B6B));
}

void chipsOnBoard(Painter& p, const Frame& f) {
    const float x0 = 0.08f, y0 = 0.08f, side = 0.84f, cell = side / 10.f;
    Shape board = roundRect(f.X(x0 - 0.03f), f.Y(y0 - 0.03f), f.L(side + 0.06f), f.L(side + 0.06f),
                            f.L(0.05f));
    p.fill(offset(board, 0, f.L(0.02f)), hex(0xA86B32));
    p.fill(board, vertical(hex(0xF7D9A8), hex(0xE8B878), f.Y(y0), f.Y(y0 + side)));
    for (int i = 0; i <= 10; ++i) {
        p.fill(roundRect(f.X(x0 + i * cell) - 1, f.Y(y0), 2.5f, f.L(side), 1),
               Color{0.55f, 0.35f, 0.15f, 0.45f});
        p.fill(roundRect(f.X(x0), f.Y(y0 + i * cell) - 1, f.L(side), 2.5f, 1),
               Color{0.55f, 0.35f, 0.15f, 0.45f});
    }
    // A heart laid in chips, and a few strays.
    static const char* rows[10] = {"..........", ".XX...XX..", "XXXX.XXXX.", "XXXXXXXXX.",
                                   "XXXXXXXXX.", ".XXXXXXX..", "..XXXXX...", "...XXX....",
                                   "....X.....", ".........."};
    int n = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (rows[r][c] == 'X')
                chip(p, f, x0 + (c + 0.5f) * cell + cell * 0.5f, y0 + (r + 0.5f) * cell,
                     cell * 0.42f, hex(kChipColors[(r + c + n++ / 7) % 7]));
}

void outlineShapes(Painter& p, const Frame& f, bool second) {
    // Empty outlines above, the pieces that fit them below; one piece on its way in.
    Color outline = hex(0x8A8A9A);
    Color shade = Color{0.35f, 0.32f, 0.45f, 0.22f};
    float s = f.L(0.13f);
    auto shapeAt = [&](int kind, float cx, float cy, float r) -> Shape {
        switch (kind) {
            case 0:
                return circle(cx, cy, r);
            case 1:
                return polygon({{cx, cy - r * 1.1f},
                                {cx + r * 1.1f, cy + r * 0.85f},
                                {cx - r * 1.1f, cy + r * 0.85f}});
            case 2:
                return roundRect(cx - r, cy - r, 2 * r, 2 * r, r * 0.2f);
            case 3:
                return star(cx, cy, r * 1.15f, r * 0.5f, 5);
            case 4:
                return heart(cx, cy + r * 0.1f, r * 2.1f);
            default: {
                std::vector<Vec2> hexagon;
                for (int k = 0; k < 6; ++k) {
                    float a = (60.f * k - 90.f) * engine::kDeg2Rad;
                    hexagon.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
                return polygon(hexagon);
            }
        }
    };
    const int kinds[3] = {second ? 3 : 0, second ? 4 : 1, second ? 5 : 2};
    const unsigned colors[3] = {second ? 0xFFC83Du : 0xFF5E5Eu, second ? 0xFF66C4u : 0x3A86FFu,
                                second ? 0x2EC4B6u : 0x2EB872u};
    const float xs[3] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        Shape target = shapeAt(kinds[i], f.X(xs[i]), f.Y(0.28f), s);
        if (second)
            p.fill(target, shade);
        else
            p.fill(target, Color{1, 1, 1, 0.9f});
        p.stroke(target, f.L(0.018f), outline);
    }
    for (int i = 0; i < 3; ++i) {
        float cx = f.X(i == 1 ? 0.5f : xs[i]), cy = f.Y(i == 1 ? 0.5f : 0.74f);
        Shape piece = shapeAt(kinds[i], cx, cy, s);
        Color c = hex(colors[i]);
        p.fill(offset(piece, f.L(0.015f), f.L(0.03f)), Color{0, 0, 0, 0.18f}, 4);
        p.fill(piece, vertical(engine::lerp(c, Color::white(), 0.3f), c, cy - s, cy + s));
        p.stroke(piece, f.L(0.012f), Color::white());
    }
    // A small hand guiding the middle piece up.
    p.fill(polygon({{f.X(0.5f), f.Y(0.36f)}, {f.X(0.455f), f.Y(0.41f)}, {f.X(0.545f), f.Y(0.41f)}}),
           hex(0x8A8A9A));
}

void stickerPicture(Painter& p, const Frame& f) {
    // The game's own house picture in a frame, three of its spots already decorated.
    Shape frame = roundRect(f.X(0.06f), f.Y(0.06f), f.L(0.88f), f.L(0.88f), f.L(0.05f));
    p.fill(offset(frame, 0, f.L(0.02f)), hex(0xC8562F));
    p.fill(frame, hex(0xFF9B6A));
    const float inset = 0.1f, side = 0.8f, px = side / Game0301Pictures::sizePixels;
    Game0301Pictures::Draw(p, {f.X(inset), f.Y(inset), f.L(px), Game0301Pictures::sizePixels}, 1);
    auto at = [&](int spot) {
        const Vec2 s = Game0301Pictures::SpotPixels(1)[static_cast<size_t>(spot)];
        return Vec2{inset + s.x * px, inset + s.y * px};
    };
    // Stickers with their white borders.
    auto sticker = [&](const Shape& s, Color c) {
        p.fill(offset(grow(s, f.L(0.018f)), f.L(0.008f), f.L(0.014f)), Color{0, 0, 0, 0.2f}, 3);
        p.fill(grow(s, f.L(0.018f)), Color::white());
        p.fill(s, c);
    };
    const Vec2 sun = at(0), tree = at(2), garden = at(4);
    sticker(star(f.X(sun.x), f.Y(sun.y), f.L(0.075f), f.L(0.035f), 5), hex(0xFFD23F));
    sticker(heart(f.X(tree.x), f.Y(tree.y), f.L(0.1f)), hex(0xFF66C4));
    Shape flower = circle(f.X(garden.x), f.Y(garden.y), f.L(0.035f));
    for (int k = 0; k < 6; ++k) {
        float a = k * 60.f * engine::kDeg2Rad;
        flower = unite(flower, circle(f.X(garden.x) + f.L(0.045f) * std::cos(a),
                                      f.Y(garden.y) + f.L(0.045f) * std::sin(a), f.L(0.03f)));
    }
    sticker(flower, hex(0x3A86FF));
    p.fill(circle(f.X(garden.x), f.Y(garden.y), f.L(0.022f)), hex(0xFFE066));
}

void pegsAndCards(Painter& p, const Frame& f) {
    const unsigned colors[3] = {0xFF5E5E, 0xFFC83D, 0x3A86FF};
    for (int i = 0; i < 3; ++i) {
        float cx = 0.2f + i * 0.3f;
        Color c = hex(colors[i]);
        Shape card = roundRect(f.X(cx - 0.12f), f.Y(0.36f), f.L(0.24f), f.L(0.52f), f.L(0.04f));
        p.fill(offset(card, f.L(0.01f), f.L(0.02f)), Color{0, 0, 0, 0.18f}, 3);
        p.fill(card, Color::white());
        p.fill(roundRect(f.X(cx - 0.1f), f.Y(0.38f), f.L(0.2f), f.L(0.48f), f.L(0.03f)), c);
        // A clothes-peg clipped on the card's top edge, in the same colour.
        Color peg = engine::lerp(c, Color::white(), 0.15f),
              pegDark = engine::lerp(c, Color::black(), 0.3f);
        float px = f.X(cx), top = f.Y(0.14f);
        Shape left = roundRect(px - f.L(0.052f), top, f.L(0.05f), f.L(0.34f), f.L(0.02f));
        Shape right = roundRect(px + f.L(0.002f), top, f.L(0.05f), f.L(0.34f), f.L(0.02f));
        p.fill(offset(unite(left, right), f.L(0.008f), f.L(0.012f)), pegDark);
        p.fill(left, peg);
        p.fill(right, peg);
        p.fill(roundRect(px - f.L(0.003f), top + f.L(0.02f), f.L(0.006f), f.L(0.3f), 1),
               Color{0, 0, 0, 0.25f});
        // The spring: a steel coil across the seam.
        const float springY = top + f.L(0.13f);
        p.fill(circle(px, springY, f.L(0.036f)), hex(0xDDE3EC));
        p.stroke(circle(px, springY, f.L(0.036f)), f.L(0.012f), hex(0x8C96A8));
        p.fill(circle(px, springY, f.L(0.012f)), hex(0x8C96A8));
    }
}

}  // namespace

void drawGamePicture(Painter& p, const std::string& game, float x, float y, float size) {
    Frame f{x, y, size};
    if (game == "Game0101")
        chipsInBox(p, f);
    else if (game == "Game0102")
        chipsOnBoard(p, f);
    else if (game == "Game0201")
        outlineShapes(p, f, false);
    else if (game == "Game0202")
        outlineShapes(p, f, true);
    else if (game == "Game0301")
        stickerPicture(p, f);
    else if (game == "Game0401")
        pegsAndCards(p, f);
}

}  // namespace Tamsel::Quillo14::art
