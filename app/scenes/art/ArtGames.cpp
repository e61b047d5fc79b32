#include <cmath>
#include <string>

#include "app/games/art/Game0102Art.h"
#include "app/games/art/Game02Art.h"
#include "app/games/art/Game0301Pictures.h"
#include "app/games/art/Game0401Art.h"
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

// The clothes-peg game as it plays: cards on the board, two pegs clipped beside theirs, one
// held open on its way, one still lying on the tray. World units map 10 to the picture's side.
void pegsAndCards(Painter& p, const Frame& f) {
    auto at = [&](float wx, float wy) {
        return Vec2{f.X((wx + 4.6f) / 10), f.Y((4.2f - wy) / 10)};
    };
    const float k = f.s / 1000;  // design pixels (100 a unit) to the picture's
    auto panel = [&](float x0, float x1, Color rim, Color face) {
        Vec2 a = at(x0, 3.95f), b = at(x1, -4.35f);
        Shape s = roundRect(a.x, a.y, b.x - a.x, b.y - a.y, 40 * k);
        p.fill(offset(s, 0, 8 * k), Color{0.1f, 0.1f, 0.25f, 0.22f}, 8 * k);
        p.fill(s, rim);
        p.fill(grow(s, -7 * k), face);
    };
    panel(-4.45f, 0.f, hex(0xC98A4B), hex(0xF2CF95));
    panel(2.1f, 5.4f, hex(0x86C3EC), hex(0xDDF1FF));
    // Colours of the game's own groups.
    const unsigned colors[4] = {0xcf666f, 0xf4da5a, 0x5f90d8, 0x75b160};
    const float rows[4] = {3.1f, 1.0f, -1.1f, -3.2f};
    for (int i = 0; i < 4; ++i) Game0401Art::DrawCard(p, at(-2.22f, rows[i]), k, hex(colors[i]));
    // Pegs a little larger than in the game, so a small picture still shows their jaws.
    const float pk = k * 1.3f;
    Game0401Art::DrawPeg(p, at(0.5f, rows[0]), pk, 0, hex(colors[0]), false);
    Game0401Art::DrawPeg(p, at(0.8f, rows[1] + 0.1f), pk, 0, hex(colors[1]), false);
    Game0401Art::DrawPeg(p, at(4.3f, rows[2]), pk, 6, hex(colors[2]), false);
    Game0401Art::DrawPeg(p, at(2.2f, rows[3] + 0.3f), pk, 0, hex(colors[3]), true);
}

}  // namespace

void drawGamePicture(Painter& p, const std::string& game, float x, float y, float size) {
    Frame f{x, y, size};
    if (game == "Game0101")
        chipsInBox(p, f);
    else if (game == "Game0102")
        Game0102Art::PaintScene(p, x, y, size);
    else if (game == "Game0201" || game == "Game0202")
        Game02Art::DrawPicture(p, game, x, y, size);
    else if (game == "Game0301")
        stickerPicture(p, f);
    else if (game == "Game0401")
        pegsAndCards(p, f);
}

}  // namespace Tamsel::Quillo14::art
