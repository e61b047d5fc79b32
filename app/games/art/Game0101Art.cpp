#include "app/games/art/Game0101Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/art/Painter.h"
#include "app/games/art/DesignFrame.h"
#include "app/games/art/GameArtKit.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14 {

namespace {

using art::Painter;
using art::Shape;
using engine::Color;
using engine::Vec2;
using gameart::cloud;
using gameart::rounded;
using gameart::toSprite;

using engine::kPi;

// ---------------------------------------------------------------- chips

struct ChipLook {
    Color base;
    Color light;
    float faceDy;  // the face sits lower on the triangle, where its body is widest
};

const std::array<ChipLook, 4> kChipLooks{{
    {art::hex(0xF0433A), art::hex(0xFF8F7A), 0},   // red ball
    {art::hex(0x2F7FE6), art::hex(0x86BFFF), 0},   // blue block
    {art::hex(0xFFC21A), art::hex(0xFFEA8A), 4},   // yellow star
    {art::hex(0x2DB84C), art::hex(0x8EE69B), 14},  // green triangle
}};

Shape chipShape(int kind, float cx, float cy, float size) {
    const float r = size / 2;
    switch (kind) {
        case 1:
            return art::roundRect(cx - r * 0.9f, cy - r * 0.9f, r * 1.8f, r * 1.8f, r * 0.38f);
        case 2:
            return rounded(art::star(cx, cy + r * 0.06f, r * 1.04f, r * 0.5f, 5), r * 0.1f);
        case 3: {
            // An upright triangle whose centroid is the chip's centre.
            const float h = size * 0.92f, half = size * 0.53f;
            const float top = cy - h * 0.62f, bottom = cy + h * 0.38f;
            return rounded(art::polygon({{cx, top}, {cx + half, bottom}, {cx - half, bottom}}),
                           r * 0.2f);
        }
        default:
            return art::circle(cx, cy, r * 0.96f);
    }
}

void face(Painter& p, float cx, float cy, float s) {
    const Color ink = art::hex(0x3A2A2A);
    for (float side : {-1.f, 1.f}) {
        p.fill(art::ellipse(cx + side * 0.2f * s, cy - 0.06f * s, 0.06f * s, 0.08f * s), ink);
        p.fill(art::circle(cx + side * 0.2f * s + 0.02f * s, cy - 0.09f * s, 0.022f * s),
               Color::white());
        p.fill(art::ellipse(cx + side * 0.33f * s, cy + 0.1f * s, 0.08f * s, 0.05f * s),
               Color{1, 0.45f, 0.55f, 0.45f}, 3);
    }
    // The smile: the lower part of a ring.
    Shape ring{[d = art::circle(cx, cy + 0.02f * s, 0.13f * s).distance, w = 0.028f * s](
                   float x, float y) { return std::abs(d(x, y)) - w; },
               {cx - 0.2f * s, cy - 0.2f * s, 0.4f * s, 0.4f * s}};
    p.fill(
        art::intersect(ring, art::roundRect(cx - 0.3f * s, cy + 0.07f * s, 0.6f * s, 0.3f * s, 0)),
        ink);
}

// A chip `size` pixels across centred on (c.x, c.y), as the game shows it.
void drawChip(Painter& p, int kind, Vec2 c, float size) {
    kind = (kind < 0 || kind > 3) ? 0 : kind;
    const ChipLook& look = kChipLooks[static_cast<size_t>(kind)];
    const float k = size / (Game0101Art::chipSize * Game0101Art::pixelsPerUnit);
    Shape body = chipShape(kind, c.x, c.y - 1 * k, size - 10 * k);
    // Soft shadow, a white sticker edge that shows on every background, a darker rim, then the
    // body lit from the upper left.
    p.fill(art::offset(art::grow(body, 2 * k), 0, 5 * k), Color{0.1f, 0.15f, 0.3f, 0.28f}, 6 * k);
    p.fill(art::grow(body, 5 * k), Color::white());
    p.fill(body, art::mix(look.base, Color::black(), 0.22f));
    p.fill(art::grow(body, -4 * k), art::radial(look.light, look.base, c.x - size * 0.18f,
                                                c.y - size * 0.22f, size * 0.62f));
    // A glossy spot.
    p.fill(art::ellipse(c.x - size * 0.2f, c.y - size * 0.24f, size * 0.11f, size * 0.07f),
           Color{1, 1, 1, 0.55f}, 3 * k);
    face(p, c.x, c.y + look.faceDy * k, size * 0.62f);
}

engine::Image paintChip(int kind) {
    const int px =
        static_cast<int>(std::lround(Game0101Art::chipPictureSize * Game0101Art::pixelsPerUnit));
    Painter p(px, px);
    drawChip(p, kind, {px / 2.f, px / 2.f}, Game0101Art::chipSize * Game0101Art::pixelsPerUnit);
    return p.image();
}

// ---------------------------------------------------------------- box, mat, background

// The box's drawing, in pixels of the 100-per-unit design: W × H with the inner rectangle's
// top-left at (ix, iy).
struct BoxLayout {
    float iw, ih, wall, floor, margin = 16, rimUp = 14, ix, iy;
    int W, H;
    explicit BoxLayout(Vec2 inner) {
        const float ppu = Game0101Art::pixelsPerUnit;
        iw = inner.x * ppu;
        ih = inner.y * ppu;
        wall = Game0101Art::wallThickness * ppu;
        floor = Game0101Art::floorThickness * ppu;
        W = static_cast<int>(std::ceil(iw + 2 * wall + 2 * margin));
        H = static_cast<int>(std::ceil(ih + floor + rimUp + 2 * margin));
        ix = margin + wall;
        iy = margin + rimUp;
    }
    // Where the walls' layer ends inside the box: their soft shadow reaches this far in.
    static constexpr float kInnerReach = 8, kFloorReach = 24;
};

// The back panel: warm boards, a little darker toward the floor. Only its own rectangle: the
// shade that spills past it lies under the walls.
void paintBoxBack(Painter& p, const BoxLayout& b) {
    const float ix = b.ix, iy = b.iy, iw = b.iw, ih = b.ih;
    Shape back = art::roundRect(ix - 4, iy, iw + 8, ih + 4, 18);
    p.fill(back, art::vertical(art::hex(0xFFF6DF), art::hex(0xF7DDB0), iy, iy + ih));
    const int boards = 6;
    for (int i = 1; i < boards; ++i) {
        float y = iy + ih * static_cast<float>(i) / boards;
        p.fill(art::roundRect(ix + 6, y - 1.5f, iw - 12, 3, 1.5f),
               Color{0.75f, 0.55f, 0.3f, 0.18f});
    }
    // Shade where the back meets the walls and the floor.
    p.fill(art::roundRect(ix - 2, iy + ih - 34, iw + 4, 36, 10), Color{0.55f, 0.35f, 0.15f, 0.12f},
           18);
    p.fill(art::roundRect(ix - 10, iy, 24, ih, 10), Color{0.55f, 0.35f, 0.15f, 0.12f}, 14);
    p.fill(art::roundRect(ix + iw - 14, iy, 24, ih, 10), Color{0.55f, 0.35f, 0.15f, 0.12f}, 14);
}

// The walls: a soft shadow, a darker underside, the lit face and a pale stripe along them.
void paintBoxWalls(Painter& p, const BoxLayout& b) {
    const float ix = b.ix, iy = b.iy, iw = b.iw, ih = b.ih, wall = b.wall, floor = b.floor,
                margin = b.margin;
    const Color side = art::hex(0xFF8C42), sideLight = art::hex(0xFFB577),
                sideDark = art::hex(0xD9621E);
    Shape outer = art::roundRect(margin, margin, iw + 2 * wall, ih + floor + b.rimUp, 34);
    Shape hole = art::roundRect(ix, -200, iw, iy + ih + 200, 20);
    Shape walls = rounded(art::subtract(outer, hole), 8);
    p.fill(art::offset(walls, 0, 8), Color{0.1f, 0.1f, 0.25f, 0.25f}, 10);
    p.fill(art::offset(walls, 0, 5), sideDark);
    p.fill(walls, art::vertical(sideLight, side, margin, margin + 120));
    Shape stripe = art::grow(walls, -wall * 0.36f);
    p.stroke(stripe, 4, Color{1, 1, 1, 0.45f});
    // Round caps on the wall tops.
    for (float x : {margin + wall / 2, margin + wall * 1.5f + iw})
        p.fill(art::circle(x, margin + wall * 0.45f, wall * 0.3f), Color{1, 1, 1, 0.5f});
    // Polka dots down the side walls and along the floor board.
    for (float x : {margin + wall / 2, margin + wall * 1.5f + iw})
        for (int i = 1; i < 8; ++i)
            p.fill(art::circle(x, iy + ih * (0.12f * i + 0.04f), wall * 0.16f),
                   Color{1, 1, 1, 0.55f});
    for (int i = 0; i < 9; ++i) {
        float x = ix + iw * (0.1f + 0.1f * i);
        p.fill(art::circle(x, iy + ih + floor * 0.52f, floor * 0.16f), Color{1, 1, 1, 0.55f});
    }
}

// One piece of the box: the part of its drawing inside `window` (design pixels), painted at
// `scale`, with the pivot on the centre of the inner rectangle.
std::shared_ptr<engine::Sprite> boxPiece(const BoxLayout& b, engine::Rect window, float scale,
                                         void (*draw)(Painter&, const BoxLayout&),
                                         const char* name) {
    // Whole texture pixels, so the pieces meet without a seam.
    const float step = 1 / scale;
    const float x0 = std::floor(window.x / step) * step, y0 = std::floor(window.y / step) * step;
    const int w = static_cast<int>(std::lround(std::ceil((window.xMax() - x0) / step) * step));
    const int h = static_cast<int>(std::lround(std::ceil((window.yMax() - y0) / step) * step));
    Painter p(w, h, scale, {x0, y0});
    draw(p, b);
    engine::Image img = p.image();
    const float cx = b.ix + b.iw / 2, cy = b.iy + b.ih / 2;
    const float cw = img.width() / p.scale(), ch = img.height() / p.scale();  // as covered
    const Vec2 pivot{(cx - x0) / cw, (y0 + ch - cy) / ch};
    return toSprite(img, pivot, Game0101Art::pixelsPerUnit * p.scale(), name);
}

engine::Image paintMat(Vec2 size) {
    const float ppu = Game0101Art::pixelsPerUnit / 2;  // soft art: half resolution is plenty
    const int W = static_cast<int>(std::ceil(size.x * ppu)),
              H = static_cast<int>(std::ceil(size.y * ppu));
    Painter p(W, H);
    const float m = 6;
    Shape mat = art::roundRect(m, m, W - 2 * m, H - 2 * m, 40);
    p.fill(art::offset(mat, 0, 4), Color{0.1f, 0.3f, 0.1f, 0.22f}, 6);
    p.fill(mat, art::vertical(art::hex(0xE9FFE2), art::hex(0xC9F2BE), m, H - m));
    // A dashed seam around the edge, and a few soft dots.
    Shape seam = art::roundRect(m + 12, m + 12, W - 2 * m - 24, H - 2 * m - 24, 30);
    Shape dashes{[d = seam.distance, cx = W / 2.f, cy = H / 2.f](float x, float y) {
                     float a = std::atan2(y - cy, x - cx);
                     float along = std::sin(a * 48) * 6;  // gaps where the sine is high
                     return std::max(std::abs(d(x, y)) - 2.5f, along);
                 },
                 seam.bounds};
    p.fill(dashes, Color{1, 1, 1, 0.9f});
    const std::array<Vec2, 7> dots{{{0.12f, 0.25f},
                                    {0.3f, 0.75f},
                                    {0.5f, 0.2f},
                                    {0.68f, 0.7f},
                                    {0.86f, 0.3f},
                                    {0.9f, 0.8f},
                                    {0.1f, 0.8f}}};
    for (Vec2 d : dots) p.fill(art::circle(d.x * W, d.y * H, 9), Color{0.55f, 0.85f, 0.5f, 0.35f});
    return p.image();
}

engine::Image paintBackground() {
    const float ppu = 40;
    const Vec2 size = Game0101Art::backgroundSize;
    const int W = static_cast<int>(size.x * ppu), H = static_cast<int>(size.y * ppu);
    auto py = [&](float worldY) { return (size.y / 2 - worldY) * ppu; };
    auto px = [&](float worldX) { return (worldX + size.x / 2) * ppu; };
    Painter p(W, H);
    p.fill(art::roundRect(-10, -10, W + 20.f, H + 20.f, 0),
           art::vertical(art::hex(0x7CCBFF), art::hex(0xE4F7FF), py(10.f), py(-1.f)));
    // Sun with soft rays, up in the corner.
    const float sx = px(-4.6f), sy = py(8.4f);
    p.fill(art::circle(sx, sy, 80), Color{1, 0.95f, 0.6f, 0.35f}, 40);
    for (int i = 0; i < 10; ++i) {
        float a = 2 * kPi * i / 10;
        Vec2 d{std::cos(a), std::sin(a)};
        Shape ray = art::polygon({{sx + d.x * 58 - d.y * 8, sy + d.y * 58 + d.x * 8},
                                  {sx + d.x * 84, sy + d.y * 84},
                                  {sx + d.x * 58 + d.y * 8, sy + d.y * 58 - d.x * 8}});
        p.fill(rounded(ray, 3), art::hex(0xFFD54A));
    }
    p.fill(art::circle(sx, sy, 46),
           art::radial(art::hex(0xFFF3A0), art::hex(0xFFC93A), sx - 12, sy - 12, 60));
    for (auto [x, y, s] : std::array<std::array<float, 3>, 4>{
             {{3.4f, 8.6f, 30}, {-1.f, 9.9f, 22}, {4.9f, 5.3f, 20}, {-5.6f, 4.2f, 24}}})
        p.fill(cloud(px(x), py(y), s), Color{1, 1, 1, 0.92f}, 2);
    // The meadow: two rolling hills and the ground in front.
    p.fill(art::ellipse(px(-4.5f), py(-2.2f), 9.5f * ppu, 2.4f * ppu), art::hex(0x9BE07A));
    p.fill(art::ellipse(px(5.f), py(-2.6f), 8.5f * ppu, 2.2f * ppu), art::hex(0x86D66A));
    p.fill(art::roundRect(-10, py(-2.9f), W + 20.f, H, 0),
           art::vertical(art::hex(0x7DCF62), art::hex(0x4FAE45), py(-2.9f), py(-13.f)));
    // Flowers on the ground.
    const std::array<Color, 4> petals{art::hex(0xFFFFFF), art::hex(0xFF9EC4), art::hex(0xFFE066),
                                      art::hex(0xB9A2FF)};
    for (int i = 0; i < 26; ++i) {
        float fx = std::fmod(37.f * i * i + 53.f * i, static_cast<float>(W));
        float fy = py(-3.4f) + std::fmod(71.f * i + 13.f * i * i, py(-12.5f) - py(-3.4f));
        const Color c = petals[static_cast<size_t>(i) % petals.size()];
        for (int k = 0; k < 5; ++k) {
            float a = 2 * kPi * k / 5;
            p.fill(art::circle(fx + std::cos(a) * 6, fy + std::sin(a) * 6, 5), c);
        }
        p.fill(art::circle(fx, fy, 4), art::hex(0xFFB020));
    }
    return p.image();
}

}  // namespace

engine::Image Game0101Art::ChipImage(int kind) {
    return paintChip(kind);
}

void Game0101Art::DrawChip(art::Painter& p, int kind, Vec2 centre, float size) {
    drawChip(p, kind, centre, size);
}

std::shared_ptr<engine::Sprite> Game0101Art::Chip(int kind) {
    kind = (kind < 0 || kind > 3) ? 0 : kind;
    return art::cachedSprite("game0101-chip-" + std::to_string(kind), [kind] {
        return toSprite(paintChip(kind), {0.5f, 0.5f}, pixelsPerUnit, "Game0101Chip");
    });
}

std::vector<Game0101Art::BoxPart> Game0101Art::Box(Vec2 inner) {
    const BoxLayout b(inner);
    const std::string size = std::to_string(inner.x) + "x" + std::to_string(inner.y);
    const float W = static_cast<float>(b.W), H = static_cast<float>(b.H);
    // The strips meet on whole pixels.
    const float left = std::ceil(b.ix + BoxLayout::kInnerReach);
    const float right = std::floor(b.ix + b.iw - BoxLayout::kInnerReach);
    const float floorTop = std::floor(b.iy + b.ih - BoxLayout::kFloorReach);
    // The walls at full scale in three strips that do not overlap (so nothing is blended twice);
    // the smooth back behind them at half scale.
    struct Piece {
        const char* name;
        engine::Rect window;
        float scale;
        void (*draw)(Painter&, const BoxLayout&);
        bool back;
    };
    const Piece pieces[] = {
        {"Back", {b.ix - 4, b.iy, b.iw + 8, b.ih + 4}, 0.5f, paintBoxBack, true},
        {"WallLeft", {0, 0, left, H}, 1.f, paintBoxWalls, false},
        {"WallRight", {right, 0, W - right, H}, 1.f, paintBoxWalls, false},
        {"WallFloor", {left, floorTop, right - left, H - floorTop}, 1.f, paintBoxWalls, false},
    };
    std::vector<BoxPart> parts;
    for (const Piece& piece : pieces)
        parts.push_back(
            {piece.name,
             art::cachedSprite(
                 std::string("game0101-box-") + piece.name + "-" + size,
                 [&] { return boxPiece(b, piece.window, piece.scale, piece.draw, "Game0101Box"); }),
             piece.back});
    return parts;
}

std::shared_ptr<engine::Sprite> Game0101Art::Mat(Vec2 size) {
    return art::cachedSprite(
        "game0101-mat-" + std::to_string(size.x) + "x" + std::to_string(size.y), [size] {
            return toSprite(paintMat(size), {0.5f, 0.5f}, pixelsPerUnit / 2, "Game0101Mat");
        });
}

std::shared_ptr<engine::Sprite> Game0101Art::Background() {
    return art::cachedSprite("game0101-background", [] {
        return toSprite(paintBackground(), {0.5f, 0.5f}, 40, "Game0101Background");
    });
}

// ---------------------------------------------------------------- its picture

namespace art {
namespace {

using engine::Color;
using engine::Vec2;

void chipsInBox(Painter& p, const DesignFrame& f) {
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

}  // namespace
}  // namespace art

void Game0101Art::DrawPicture(art::Painter& p, float x, float y, float size) {
    art::chipsInBox(p, art::DesignFrame{x, y, size});
}

}  // namespace Tamsel::Quillo14
