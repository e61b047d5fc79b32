#include "app/games/art/Game0102Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14 {

namespace {

using art::Painter;
using art::Shape;
using engine::Color;
using engine::Vec2;

constexpr int kCells = 10;

struct Look {
    unsigned base, light;
};

// Five colours far apart on the wheel, each with its own shape.
constexpr std::array<Look, Game0102Art::kindCount> kLooks{{
    {0xF03E3E, 0xFF9A8A},  // red ball
    {0x2F7DE1, 0x8CC4FF},  // blue block
    {0xFFC21A, 0xFFEC8F},  // yellow star
    {0x27B14A, 0x8FE7A0},  // green triangle
    {0x9B4DDB, 0xD6A8FF},  // purple heart
}};

int KindOrZero(int kind) {
    return kind < 0 || kind >= Game0102Art::kindCount ? 0 : kind;
}

// The body of a chip `s` pixels across, centred on (cx, cy), and where its face goes.
Shape Body(int kind, float cx, float cy, float s, float& faceY) {
    const float r = s / 2;
    faceY = cy;
    switch (kind) {
        case 1:
            return art::roundRect(cx - r * 0.86f, cy - r * 0.86f, r * 1.72f, r * 1.72f, r * 0.34f);
        case 2:
            faceY = cy + r * 0.08f;
            return art::grow(art::star(cx, cy + r * 0.08f, r * 0.9f, r * 0.46f, 5), r * 0.1f);
        case 3: {
            // Upright, its centroid on the chip's centre; the corners rounded off.
            const float h = r * 1.56f, half = r * 0.9f, k = r * 0.14f;
            faceY = cy + r * 0.2f;
            return art::grow(art::polygon({{cx, cy - h * 0.62f + k},
                                           {cx + half - k, cy + h * 0.38f - k * 0.6f},
                                           {cx - half + k, cy + h * 0.38f - k * 0.6f}}),
                             k);
        }
        case 4:
            // The curve's middle lies a little below its centre line.
            faceY = cy + r * 0.02f;
            return art::heart(cx, cy - r * 0.1f, s * 0.98f);
        default:
            return art::circle(cx, cy, r * 0.92f);
    }
}

void Face(Painter& p, float cx, float cy, float s) {
    const Color ink = art::hex(0x3A2630);
    for (float side : {-1.f, 1.f}) {
        const float ex = cx + side * 0.17f * s, ey = cy - 0.06f * s;
        p.fill(art::ellipse(ex, ey, 0.055f * s, 0.075f * s), ink);
        p.fill(art::circle(ex + 0.018f * s, ey - 0.03f * s, 0.02f * s), Color::white());
        p.fill(art::ellipse(cx + side * 0.29f * s, cy + 0.08f * s, 0.07f * s, 0.045f * s),
               Color{1, 0.42f, 0.55f, 0.5f}, 2);
    }
    p.fill(art::polyline({{cx - 0.1f * s, cy + 0.06f * s},
                          {cx - 0.05f * s, cy + 0.11f * s},
                          {cx, cy + 0.125f * s},
                          {cx + 0.05f * s, cy + 0.11f * s},
                          {cx + 0.1f * s, cy + 0.06f * s}},
                         0.045f * s),
           ink);
}

Color Tone(unsigned rgb) {
    return art::hex(rgb);
}

// A cell of the board: a white well, a little shaded at its top, so it reads as a place a chip
// goes into.
void Well(Painter& p, float x, float y, float w, float radius) {
    const Shape well = art::roundRect(x, y, w, w, radius);
    p.fill(well, Tone(0xB9D3F5));
    p.fill(art::roundRect(x + 1, y + w * 0.07f, w - 2, w * 0.93f - 1, radius),
           art::vertical(Tone(0xF4F8FF), Color::white(), y, y + w));
}

// The tray: a blue rim with a soft shadow, a paler floor, the cells on it. Cells of `cell`
// pixels with their top-left at (x, y); the rim `rim` pixels wide around them.
void PaintBoard(Painter& p, float x, float y, float cell, float rim) {
    const float side = cell * kCells;
    const float radius = rim * 1.6f;
    const Shape tray = art::roundRect(x - rim, y - rim, side + 2 * rim, side + 2 * rim, radius);
    p.fill(art::offset(tray, 0, rim * 0.35f), Color{0.08f, 0.15f, 0.35f, 0.3f}, rim * 0.3f);
    p.fill(art::offset(tray, 0, rim * 0.18f), Tone(0x1F5FC0));
    p.fill(tray, art::vertical(Tone(0x6FA8FF), Tone(0x3A86FF), y - rim, y + rim));
    p.fill(art::roundRect(x - rim * 0.25f, y - rim * 0.25f, side + rim * 0.5f, side + rim * 0.5f,
                          radius * 0.6f),
           Tone(0xD7E7FF));
    const float gap = cell * 0.09f;
    for (int c = 0; c < kCells; ++c)
        for (int r = 0; r < kCells; ++r)
            Well(p, x + c * cell + gap / 2, y + r * cell + gap / 2, cell - gap, cell * 0.2f);
}

}  // namespace

void Game0102Art::PaintChip(Painter& p, int kind, float cx, float cy, float size) {
    kind = KindOrZero(kind);
    const Look& look = kLooks[static_cast<size_t>(kind)];
    const Color base = Tone(look.base);
    float faceY = cy;
    const float edge = std::max(1.f, size * 0.035f);
    const Shape body = Body(kind, cx, cy, size - 2 * edge, faceY);
    // Shadow, a white sticker edge that shows on every colour, a darker rim, then the body lit
    // from the upper left, and a glossy spot.
    p.fill(art::offset(art::grow(body, edge), 0, size * 0.04f), Color{0.1f, 0.12f, 0.3f, 0.28f},
           std::max(1.f, size * 0.04f));
    p.fill(art::grow(body, edge), Color::white());
    p.fill(body, art::mix(base, Color::black(), 0.22f));
    p.fill(art::grow(body, -edge * 0.8f),
           art::radial(Tone(look.light), base, cx - size * 0.18f, cy - size * 0.22f, size * 0.62f));
    p.fill(art::ellipse(cx - size * 0.19f, cy - size * 0.22f, size * 0.1f, size * 0.065f),
           Color{1, 1, 1, 0.55f}, std::max(1.f, size * 0.02f));
    if (size >= 20) Face(p, cx, faceY, size * 0.62f);
}

std::shared_ptr<engine::Sprite> Game0102Art::Chip(int kind) {
    kind = KindOrZero(kind);
    const int px = static_cast<int>(std::lround(chipPictureSize * pixelsPerUnit));
    return art::cached("game0102-chip-" + std::to_string(kind), px, px, [kind, px](Painter& p) {
        PaintChip(p, kind, px / 2.f, px / 2.f - 2, chipSize * pixelsPerUnit);
    });
}

std::shared_ptr<engine::Sprite> Game0102Art::Board(Vec2 cells) {
    const float cw = cells.x * pixelsPerUnit / kCells, rim = boardRim * pixelsPerUnit;
    // Room for the shadow below the tray.
    const int W = static_cast<int>(std::ceil(cells.x * pixelsPerUnit + 2 * rim + 8));
    const int H = W;
    return art::cached("game0102-board-" + std::to_string(cells.x), W, H, [cw, rim, W](Painter& p) {
        PaintBoard(p, (W - cw * kCells) / 2, (W - cw * kCells) / 2, cw, rim);
    });
}

std::shared_ptr<engine::Sprite> Game0102Art::Rug(Vec2 size) {
    // Soft art: half resolution is plenty.
    const int W = static_cast<int>(std::ceil(size.x * pixelsPerUnit)),
              H = static_cast<int>(std::ceil(size.y * pixelsPerUnit));
    return art::cached(
        "game0102-rug-" + std::to_string(size.x) + "x" + std::to_string(size.y), W, H,
        [W, H](Painter& p) {
            const float m = 14, w = W - 2 * m, h = H - 2 * m;
            const Shape rug = art::roundRect(m, m, w, h, 70);
            p.fill(art::offset(rug, 0, 10), Color{0.15f, 0.3f, 0.1f, 0.25f}, 12);
            p.fill(rug, Tone(0xF6A96B));
            p.fill(art::grow(rug, -16), art::vertical(Tone(0xFFF4DE), Tone(0xFFE6C2), m, m + h));
            // Stitches around the edge, and soft polka dots in rows.
            const int along = 22, down = 12;
            for (int i = 0; i <= along; ++i)
                for (float yy : {m + 30.f, m + h - 30.f})
                    p.fill(art::circle(m + 40 + (w - 80) * i / along, yy, 7), Tone(0xF6A96B));
            for (int i = 1; i < down; ++i)
                for (float xx : {m + 30.f, m + w - 30.f})
                    p.fill(art::circle(xx, m + 30 + (h - 60) * i / down, 7), Tone(0xF6A96B));
            for (int j = 0; 60.f + 96 * j < h - 60; ++j)
                for (int i = 0; 60.f + 96 * i < w - 60; ++i)
                    p.fill(art::circle(m + 80 + 96 * i + (j % 2) * 48.f, m + 84 + 96 * j, 9),
                           Color{1, 0.78f, 0.55f, 0.35f});
        },
        0.5f);
}

std::shared_ptr<engine::Sprite> Game0102Art::Ground() {
    return art::cached("game0102-ground", 16, 128, [](Painter& p) {
        p.fill(art::roundRect(-8, -8, 32, 144, 0),
               art::vertical(Tone(0x44AC3F), Tone(0x37953A), 0, 128));
    });
}

void Game0102Art::PaintScene(Painter& p, float x, float y, float size) {
    auto X = [&](float u) { return x + u * size; };
    auto Y = [&](float v) { return y + v * size; };
    const float cell = sceneCell * size;
    PaintBoard(p, X(sceneCells.x), Y(sceneCells.y), cell, cell * 0.3f);
    // Many cells filled already, the lower rows first, as a child lays them; one free cell
    // stays open for the chip on its way.
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            const unsigned hash = static_cast<unsigned>(c * 7 + r * 13 + c * r * 5) % 10;
            const bool filled = r >= 5 || (r >= 2 && hash < 6) || hash < 2;
            const bool target = c == sceneFreeColumn && r == sceneFreeRow;
            if (!filled || target) continue;
            PaintChip(p, (c * 3 + r * 2) % kindCount, X(sceneCells.x) + (c + 0.5f) * cell,
                      Y(sceneCells.y) + (r + 0.5f) * cell, cell * 0.8f);
        }
    // The heap below the board: big chips at full size, the last ones on top.
    const float chip = size * 0.15f;
    const std::array<std::array<float, 3>, 11> heap{{{0.1f, 0.82f, 0},
                                                     {0.26f, 0.89f, 1},
                                                     {0.4f, 0.8f, 2},
                                                     {0.55f, 0.89f, 3},
                                                     {0.68f, 0.79f, 4},
                                                     {0.9f, 0.88f, 1},
                                                     {0.18f, 0.78f, 3},
                                                     {0.34f, 0.91f, 4},
                                                     {0.62f, 0.91f, 0},
                                                     {0.8f, 0.8f, 1},
                                                     {sceneLooseChip.x, sceneLooseChip.y, 2}}};
    for (const auto& [u, v, kind] : heap) PaintChip(p, static_cast<int>(kind), X(u), Y(v), chip);
}

}  // namespace Tamsel::Quillo14
