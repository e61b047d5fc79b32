#include <cmath>
#include <string>

#include "app/art/Painter.h"
#include "app/games/art/Game0101Art.h"
#include "app/games/art/Game0102Art.h"
#include "app/games/art/Game02Art.h"
#include "app/games/art/Game0301Pictures.h"
#include "app/games/art/Game0401Art.h"
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;
using engine::Vec2;

// Maps the unit square of a picture onto its place in the painter.
struct Frame {
    float x, y, s;
    float X(float u) const { return x + u * s; }
    float Y(float v) const { return y + v * s; }
    float L(float d) const { return d * s; }
};

void chipsInBox(Painter& p, const Frame& f) {
    // The game's toy box: a cream back of boards between orange walls with white dots, its
    // smiling chips piled inside and two more on their way in.
    const Color wall = hex(0xFF8C42), wallLight = hex(0xFFB577), wallDark = hex(0xD9621E);
    const float l = 0.14f, r = 0.86f, top = 0.34f, floor = 0.9f, w = 0.06f;
    p.fill(roundRect(f.X(l), f.Y(top), f.L(r - l), f.L(floor - top), f.L(0.03f)),
           vertical(hex(0xFFF6DF), hex(0xF7DDB0), f.Y(top), f.Y(floor)));
    for (int i = 1; i < 5; ++i)
        p.fill(roundRect(f.X(l + 0.02f), f.Y(top + (floor - top) * i / 5.f), f.L(r - l - 0.04f),
                         f.L(0.006f), f.L(0.003f)),
               Color{0.75f, 0.55f, 0.3f, 0.22f});
    // Ten chips in three rows from the floor up, kinds mixed as a child drops them.
    const float pile[][3] = {{0.25f, 0.81f, 0}, {0.39f, 0.82f, 1}, {0.53f, 0.81f, 3},
                             {0.67f, 0.82f, 2}, {0.79f, 0.81f, 0}, {0.31f, 0.68f, 2},
                             {0.46f, 0.69f, 0}, {0.60f, 0.68f, 1}, {0.74f, 0.69f, 3},
                             {0.40f, 0.56f, 1}};
    for (auto& c : pile)
        Game0101Art::DrawChip(p, static_cast<int>(c[2]), {f.X(c[0]), f.Y(c[1])}, f.L(0.14f));
    Game0101Art::DrawChip(p, 2, {f.X(0.62f), f.Y(0.5f)}, f.L(0.14f));
    Game0101Art::DrawChip(p, 3, {f.X(0.4f), f.Y(0.16f)}, f.L(0.15f));
    Game0101Art::DrawChip(p, 0, {f.X(0.68f), f.Y(0.24f)}, f.L(0.15f));
    for (int k = 0; k < 3; ++k)
        p.fill(roundRect(f.X(0.37f + k * 0.03f), f.Y(0.02f + k * 0.01f), f.L(0.014f), f.L(0.06f),
                         f.L(0.007f)),
               Color{0.3f, 0.7f, 0.4f, 0.5f});
    // The walls and the floor board in front.
    Shape walls = subtract(roundRect(f.X(l - w), f.Y(top - 0.03f), f.L(r - l + 2 * w),
                                     f.L(floor - top + 0.03f + w), f.L(0.05f)),
                           roundRect(f.X(l), f.Y(0), f.L(r - l), f.L(floor), f.L(0.03f)));
    p.fill(offset(walls, 0, f.L(0.012f)), wallDark);
    p.fill(walls, vertical(wallLight, wall, f.Y(top), f.Y(top + 0.2f)));
    for (float x : {l - w / 2, r + w / 2})
        for (int i = 0; i < 5; ++i)
            p.fill(circle(f.X(x), f.Y(top + 0.06f + 0.12f * i), f.L(0.01f)), Color{1, 1, 1, 0.6f});
    for (int i = 0; i < 7; ++i)
        p.fill(circle(f.X(l + 0.06f + 0.1f * i), f.Y(floor + w / 2), f.L(0.01f)),
               Color{1, 1, 1, 0.6f});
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
