#include "app/games/art/Game0401Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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
using Layer = Game0401Art::Layer;

using engine::kPi;

// ---------------------------------------------------------------- placing drawings

// Where a piece's own drawing (design pixels, origin at the piece's origin, y down) lands in a
// picture: turned by `radians` (clockwise on the screen), scaled, moved to `at`.
struct Place0401 {
    Vec2 at;
    float scale = 1;
    float radians = 0;

    Vec2 map(Vec2 p) const {
        const float c = std::cos(radians), s = std::sin(radians);
        return {at.x + scale * (c * p.x - s * p.y), at.y + scale * (s * p.x + c * p.y)};
    }
    Vec2 unmap(float x, float y) const {
        const float c = std::cos(radians), s = std::sin(radians);
        const float dx = (x - at.x) / scale, dy = (y - at.y) / scale;
        return {c * dx + s * dy, -s * dx + c * dy};
    }
    Shape operator()(const Shape& local) const {
        const engine::Rect b = local.bounds;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 corner :
             {Vec2{b.x, b.y}, Vec2{b.xMax(), b.y}, Vec2{b.x, b.yMax()}, Vec2{b.xMax(), b.yMax()}}) {
            const Vec2 q = map(corner);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        return {[d = local.distance, self = *this](float x, float y) {
                    const Vec2 l = self.unmap(x, y);
                    return d(l.x, l.y) * self.scale;
                },
                {x0, y0, x1 - x0, y1 - y0}};
    }
};

// A grey of the tinted layers times the piece's colour: white shows the colour itself.
Color shade(float g, Color tint) {
    return {g * tint.r, g * tint.g, g * tint.b, tint.a};
}

// ---------------------------------------------------------------- the peg

// The peg's drawing in design pixels: jaws to the left, the fulcrum where the spring sits.
constexpr float kTip = -Game0401Art::pegJaw * 100.f;                // -170
constexpr float kEnd = Game0401Art::pegHandle * 100.f;              // 30
constexpr float kArt0401Half = Game0401Art::pegHalfHeight * 100.f;  // 44
constexpr float kFulcrum = -40.f;
constexpr float kOpenDeg = 13.f;
// The peg pictures: the drawing's window around the origin.
constexpr float kPegLeft = 196, kPegRight = 76, kPegTop = 72, kPegBottom = 92;

// One prong (the upper one, or its mirror below), turned about the fulcrum when the peg is open:
// the jaws part and the handles, cut back in a V when closed, meet.
struct Prong {
    Shape shape;
    float radians;  // its turn about the fulcrum
};

Prong prong(bool upper, bool open) {
    std::vector<Vec2> pts{{kTip, -3},
                          {kTip, -21},
                          {-118, -33},
                          {-60, -kArt0401Half},
                          {kEnd - 10, -kArt0401Half},
                          {kEnd, -kArt0401Half + 8},
                          {kEnd, -20},
                          {kFulcrum, -3}};
    const float turn = (open ? kOpenDeg : 0.f) * engine::kDeg2Rad * (upper ? 1.f : -1.f);
    const float c = std::cos(turn), s = std::sin(turn);
    auto about = [&](Vec2 p) {
        if (!upper) p.y = -p.y;
        const float dx = p.x - kFulcrum, dy = p.y;
        return Vec2{kFulcrum + c * dx - s * dy, s * dx + c * dy};
    };
    for (Vec2& p : pts) p = about(p);
    // The round grip hole the two prongs make together.
    const Vec2 notch = about({-112, 0});
    Shape body = art::subtract(art::polygon(pts), art::circle(notch.x, notch.y, 11));
    return {rounded(body, 5), turn};
}

// A line along a prong, in the prong's own (unturned) drawing.
Shape prongLine(bool upper, float radians, std::vector<Vec2> pts, float width) {
    const float c = std::cos(radians), s = std::sin(radians);
    for (Vec2& p : pts) {
        if (!upper) p.y = -p.y;
        const float dx = p.x - kFulcrum, dy = p.y;
        p = {kFulcrum + c * dx - s * dy, s * dx + c * dy};
    }
    return art::polyline(std::move(pts), width);
}

void drawPegLayer(Painter& p, const Place0401& at, bool open, Layer layer, Color tint) {
    const Prong up = prong(true, open), down = prong(false, open);
    const float k = at.scale;
    switch (layer) {
        case Layer::Below: {
            // Held up, the peg casts a softer shadow farther off.
            const float dx = (open ? 9.f : 5.f) * k, dy = (open ? 15.f : 8.f) * k;
            const Shape both = at(art::unite(up.shape, down.shape));
            p.fill(art::offset(both, dx, dy), Color{0.08f, 0.1f, 0.25f, open ? 0.2f : 0.28f},
                   (open ? 9.f : 5.f) * k);
            break;
        }
        case Layer::Tinted: {
            // A darker rim, then the face: lightest along the outer edges, where the light is.
            auto face = [at, tint](float x, float y) {
                const Vec2 l = at.unmap(x, y);
                const float t = std::clamp((std::abs(l.y) - 4.f) / 34.f, 0.f, 1.f);
                return shade(0.83f + 0.17f * t, tint);
            };
            for (const Prong* pr : {&up, &down}) {
                const Shape s = at(pr->shape);
                p.fill(s, shade(0.64f, tint));
                p.fill(art::grow(s, -3.5f * k), face);
            }
            break;
        }
        case Layer::Above: {
            // Shine along the top of each prong.
            p.fill(at(prongLine(true, up.radians, {{-152, -24}, {-116, -33}, {-60, -37}, {22, -37}},
                                5)),
                   Color{1, 1, 1, 0.6f});
            p.fill(at(prongLine(false, down.radians, {{-140, 19}, {-60, 24}, {18, 24}}, 6)),
                   Color{1, 1, 1, 0.22f});
            // The steel spring around both prongs at the fulcrum.
            const Shape coil = at(art::roundRect(kFulcrum - 19, -53, 38, 106, 15));
            p.fill(art::offset(coil, 2 * k, 3 * k), Color{0.1f, 0.1f, 0.2f, 0.25f}, 3 * k);
            p.fill(coil, art::hex(0x6C778A));
            p.fill(art::grow(coil, -3 * k), art::hex(0xCBD4E0));
            p.fill(at(art::roundRect(kFulcrum - 12, -45, 7, 90, 3.5f)), Color{1, 1, 1, 0.75f});
            for (float y : {-36.f, -16.f, 4.f, 24.f})
                p.fill(at(art::polyline({{kFulcrum - 15, y}, {kFulcrum + 15, y + 8}}, 3.5f)),
                       art::hex(0x7D889B));
            break;
        }
    }
}

// ---------------------------------------------------------------- the card

constexpr float kCardW = Game0401Art::cardSize.x * 100.f, kCardH = Game0401Art::cardSize.y * 100.f;
constexpr float kFrame = 9;
constexpr float kCardLeft = kCardW / 2 + 20, kCardTop = kCardH / 2 + 20,
                kCardBottom = kCardH / 2 + 28;

void drawCardLayer(Painter& p, const Place0401& at, Layer layer, Color tint) {
    const float k = at.scale;
    const Shape face = at(art::roundRect(-kCardW / 2, -kCardH / 2, kCardW, kCardH, 22));
    switch (layer) {
        case Layer::Below: {
            const Shape frame = art::grow(face, kFrame * k);
            p.fill(art::offset(frame, 0, 7 * k), Color{0.1f, 0.1f, 0.25f, 0.26f}, 8 * k);
            p.fill(frame, Color::white());
            p.stroke(frame, 2 * k, Color{0.3f, 0.25f, 0.2f, 0.1f});
            break;
        }
        case Layer::Tinted: {
            p.fill(face, shade(0.8f, tint));
            const float top = at.map({0, -kCardH / 2}).y, bottom = at.map({0, kCardH / 2}).y;
            p.fill(art::grow(face, -4 * k),
                   art::vertical(shade(1.f, tint), shade(0.9f, tint), top, bottom));
            break;
        }
        case Layer::Above:
            p.fill(at(art::roundRect(-kCardW / 2 + 18, -kCardH / 2 + 10, kCardW - 36, 24, 12)),
                   Color{1, 1, 1, 0.3f}, 2 * k);
            break;
    }
}

// ---------------------------------------------------------------- board, tray, background

engine::Image paintBoard(Vec2 size) {
    const float W = size.x * 100, H = size.y * 100;
    Painter p(static_cast<int>(std::ceil(W)), static_cast<int>(std::ceil(H)), 0.5f);
    const float m = 10;
    const Shape board = art::roundRect(m, m, W - 2 * m, H - 2 * m, 46);
    p.fill(art::offset(board, 0, 8), Color{0.2f, 0.12f, 0.05f, 0.3f}, 10);
    p.fill(board, art::hex(0xC98A4B));
    const Shape top = art::grow(board, -8);
    p.fill(top, art::vertical(art::hex(0xF6D7A0), art::hex(0xEDC185), m, H - m));
    // Three planks with soft grain.
    for (int i = 1; i < 3; ++i) {
        const float x = m + (W - 2 * m) * static_cast<float>(i) / 3;
        p.fill(art::roundRect(x - 2.5f, m + 10, 5, H - 2 * m - 20, 2.5f),
               Color{0.55f, 0.32f, 0.1f, 0.35f});
    }
    for (int i = 0; i < 18; ++i) {
        const float x = m + 30 + std::fmod(97.f * i, W - 2 * m - 60);
        const float y = m + 60 + std::fmod(331.f * i + 57.f * i * i, H - 2 * m - 200);
        p.fill(art::polyline({{x, y}, {x + 6, y + 60}, {x + 2, y + 130}}, 4),
               Color{0.6f, 0.38f, 0.15f, 0.18f}, 2);
    }
    // Round nail heads in the corners.
    for (float x : {m + 34, W - m - 34})
        for (float y : {m + 34, H - m - 34}) {
            p.fill(art::circle(x, y + 2, 11), Color{0, 0, 0, 0.2f}, 3);
            p.fill(art::circle(x, y, 10),
                   art::radial(art::hex(0xF3F5F8), art::hex(0x9AA3B1), x - 3, y - 3, 12));
        }
    return p.image();
}

engine::Image paintTray(Vec2 size) {
    const float W = size.x * 100, H = size.y * 100;
    Painter p(static_cast<int>(std::ceil(W)), static_cast<int>(std::ceil(H)), 0.5f);
    const float m = 10;
    const Shape tray = art::roundRect(m, m, W - 2 * m, H - 2 * m, 60);
    p.fill(art::offset(tray, 0, 8), Color{0.1f, 0.15f, 0.35f, 0.25f}, 10);
    p.fill(tray, art::hex(0x86C3EC));
    p.fill(art::grow(tray, -8), art::vertical(art::hex(0xE4F4FF), art::hex(0xCDE8FB), m, H - m));
    // Stitches around the edge and little polka dots on the cloth.
    const Shape seam = art::roundRect(m + 26, m + 26, W - 2 * m - 52, H - 2 * m - 52, 40);
    Shape dashes{[d = seam.distance](float x, float y) {
                     const float along = std::sin((x + y) * 0.16f) * 5;
                     return std::max(std::abs(d(x, y)) - 3.f, along);
                 },
                 seam.bounds};
    p.fill(dashes, Color{1, 1, 1, 0.95f});
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 5; ++col) {
            const float x = m + 70 + col * 80.f + (row % 2) * 40.f, y = m + 80 + row * 58.f;
            if (x < W - m - 50 && y < H - m - 60)
                p.fill(art::circle(x, y, 7), Color{1, 1, 1, 0.55f});
        }
    return p.image();
}

engine::Image paintBackground0401() {
    const float ppu = 40;
    const Vec2 size = Game0401Art::backgroundSize;
    const int W = static_cast<int>(size.x * ppu), H = static_cast<int>(size.y * ppu);
    auto py = [&](float worldY) { return (size.y / 2 - worldY) * ppu; };
    auto px = [&](float worldX) { return (worldX + size.x / 2) * ppu; };
    Painter p(W, H);
    p.fill(art::roundRect(-10, -10, W + 20.f, H + 20.f, 0),
           art::vertical(art::hex(0x8ED8FF), art::hex(0xF2FBFF), py(10.f), py(-5.f)));
    for (auto [x, y, s] : std::array<std::array<float, 3>, 5>{{{-3.2f, 9.2f, 26},
                                                               {3.6f, 10.2f, 22},
                                                               {1.1f, 7.9f, 16},
                                                               {6.3f, 3.f, 20},
                                                               {-6.4f, -1.f, 20}}})
        p.fill(cloud(px(x), py(y), s), Color{1, 1, 1, 0.9f}, 2);
    // Bunting along the top, between the buttons: a party on laundry day.
    const std::array<Color, 5> flags{art::hex(0xFF7A8A), art::hex(0xFFC84A), art::hex(0x6FD08C),
                                     art::hex(0x6EB8FF), art::hex(0xC49BFF)};
    auto sag = [&](float x) { return py(8.95f) + 0.035f * (x - px(0)) * (x - px(0)) / ppu; };
    std::vector<Vec2> string;
    for (float x = px(-7.5f); x <= px(7.5f); x += 8) string.push_back({x, sag(x)});
    p.fill(art::polyline(string, 2.5f), art::hex(0x7A6A5A));
    for (int i = 0; i < 22; ++i) {
        const float x = px(-7.2f) + i * 0.68f * ppu, y = sag(x);
        p.fill(art::polygon({{x - 10, y}, {x + 10, y}, {x, y + 22}}), flags[i % flags.size()]);
    }
    // Hills and the lawn below the board and the tray.
    p.fill(art::ellipse(px(-5.f), py(-6.6f), 9.f * ppu, 2.2f * ppu), art::hex(0xA6E38A));
    p.fill(art::ellipse(px(5.5f), py(-6.9f), 8.f * ppu, 2.f * ppu), art::hex(0x8FD873));
    p.fill(art::roundRect(-10, py(-7.4f), W + 20.f, H, 0),
           art::vertical(art::hex(0x84D46A), art::hex(0x56B44A), py(-7.4f), py(-13.f)));
    const std::array<Color, 3> petals{art::hex(0xFFFFFF), art::hex(0xFFB3D1), art::hex(0xFFE27A)};
    for (int i = 0; i < 22; ++i) {
        const float fx = std::fmod(41.f * i * i + 67.f * i, static_cast<float>(W));
        const float fy = py(-7.9f) + std::fmod(53.f * i + 17.f * i * i, py(-12.8f) - py(-7.9f));
        const Color c = petals[static_cast<size_t>(i) % petals.size()];
        for (int k = 0; k < 5; ++k) {
            const float a = 2 * kPi * k / 5;
            p.fill(art::circle(fx + std::cos(a) * 6, fy + std::sin(a) * 6, 5), c);
        }
        p.fill(art::circle(fx, fy, 4), art::hex(0xFFA41B));
    }
    return p.image();
}

const char* layerName(Layer layer) {
    switch (layer) {
        case Layer::Below:
            return "below";
        case Layer::Tinted:
            return "tinted";
        case Layer::Above:
            return "above";
    }
    return "";
}

}  // namespace

engine::Image Game0401Art::PegImage(bool open, Layer layer) {
    Painter p(static_cast<int>(kPegLeft + kPegRight), static_cast<int>(kPegTop + kPegBottom));
    drawPegLayer(p, Place0401{{kPegLeft, kPegTop}}, open, layer, Color::white());
    return p.image();
}

std::shared_ptr<engine::Sprite> Game0401Art::Peg(bool open, Layer layer) {
    return art::cachedSprite(
        std::string("game0401-peg-") + (open ? "open-" : "closed-") + layerName(layer),
        [open, layer] {
            const Vec2 pivot{kPegLeft / (kPegLeft + kPegRight),
                             kPegBottom / (kPegTop + kPegBottom)};
            return toSprite(PegImage(open, layer), pivot, pixelsPerUnit, "Game0401Peg");
        });
}

std::shared_ptr<engine::Sprite> Game0401Art::Card(Layer layer) {
    return art::cachedSprite(std::string("game0401-card-") + layerName(layer), [layer] {
        Painter p(static_cast<int>(2 * kCardLeft), static_cast<int>(kCardTop + kCardBottom));
        drawCardLayer(p, Place0401{{kCardLeft, kCardTop}}, layer, Color::white());
        return toSprite(p.image(), {0.5f, kCardBottom / (kCardTop + kCardBottom)}, pixelsPerUnit,
                        "Game0401Card");
    });
}

std::shared_ptr<engine::Sprite> Game0401Art::Board(Vec2 size) {
    return art::cachedSprite(
        "game0401-board-" + std::to_string(size.x) + "x" + std::to_string(size.y), [size] {
            return toSprite(paintBoard(size), {0.5f, 0.5f}, pixelsPerUnit / 2, "Game0401Board");
        });
}

std::shared_ptr<engine::Sprite> Game0401Art::Tray(Vec2 size) {
    return art::cachedSprite(
        "game0401-tray-" + std::to_string(size.x) + "x" + std::to_string(size.y), [size] {
            return toSprite(paintTray(size), {0.5f, 0.5f}, pixelsPerUnit / 2, "Game0401Tray");
        });
}

std::shared_ptr<engine::Sprite> Game0401Art::Background() {
    return art::cachedSprite("game0401-background", [] {
        return toSprite(paintBackground0401(), {0.5f, 0.5f}, 40, "Game0401Background");
    });
}

void Game0401Art::DrawPeg(Painter& p, Vec2 at, float scale, float angleDeg, Color color,
                          bool open) {
    const Place0401 place{at, scale, -angleDeg * engine::kDeg2Rad};
    for (Layer layer : {Layer::Below, Layer::Tinted, Layer::Above})
        drawPegLayer(p, place, open, layer, color);
}

void Game0401Art::DrawCard(Painter& p, Vec2 at, float scale, Color color) {
    const Place0401 place{at, scale, 0};
    for (Layer layer : {Layer::Below, Layer::Tinted, Layer::Above})
        drawCardLayer(p, place, layer, color);
}

// ---------------------------------------------------------------- its picture

namespace art {
namespace {

using engine::Color;
using engine::Vec2;

// The clothes-peg game as it plays: cards on the board, two pegs clipped beside theirs, one
// held open on its way, one still lying on the tray. World units map 10 to the picture's side.
void pegsAndCards(Painter& p, const DesignFrame& f) {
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
}  // namespace art

void Game0401Art::DrawPicture(art::Painter& p, float x, float y, float size) {
    art::pegsAndCards(p, art::DesignFrame{x, y, size});
}

}  // namespace Tamsel::Quillo14
