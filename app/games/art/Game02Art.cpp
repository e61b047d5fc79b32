#include "app/games/art/Game02Art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/art/Painter.h"
#include "app/games/art/Game02Shapes.h"
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14 {

namespace {

using art::Painter;
using art::Shape;
using engine::Color;
using engine::Vec2;

constexpr float kPpu = Game02Art::pixelsPerUnit;

// A type that is not found counts as one unit square, so its canvas still has a usable size.
Vec2 SizeOf(const std::string& type) {
    const Game02Shapes::Look* look = Game02Shapes::Find(type);
    return look ? look->size : Vec2{1, 1};
}

// A picture of the type's box plus `margin` pixels on every side, the shape centred.
art::SpritePtr ShapeSprite(const std::string& kind, const std::string& type, float margin,
                           const std::function<void(Painter&, float cx, float cy)>& draw,
                           float scale = 1.f) {
    const Vec2 size = SizeOf(type);
    const int w = static_cast<int>(std::ceil(size.x * kPpu + 2 * margin));
    const int h = static_cast<int>(std::ceil(size.y * kPpu + 2 * margin));
    // The name holds neither margin nor scale, so each kind must keep to one margin and one scale
    // for a type. The callbacks refer to locals of this call and of its caller, so they may run
    // only before this function returns.
    return art::cached(
        "game02-" + kind + "-" + type, w, h, [&](Painter& p) { draw(p, w / 2.f, h / 2.f); }, scale);
}

// Three overlapping circles with a rounded bar filling the dips between them. The cloud reaches
// 1.6 s to the left of x and 1.65 s to the right: 57.6 and 59.4 pixels for s = 36.
Shape Cloud(float x, float y, float s) {
    Shape c = art::unite(art::circle(x, y, s), art::circle(x + s * 0.9f, y + s * 0.2f, s * 0.75f));
    c = art::unite(c, art::circle(x - s * 0.9f, y + s * 0.25f, s * 0.7f));
    return art::unite(c, art::roundRect(x - s * 1.5f, y, s * 3.1f, s * 0.75f, s * 0.37f));
}

}  // namespace

art::SpritePtr Game02Art::Piece(const std::string& type) {
    return ShapeSprite("piece", type, 10, [&](Painter& p, float cx, float cy) {
        Game02Shapes::PaintPiece(p, type, cx, cy, kPpu);
    });
}

// Uses the same margin as the piece, so both pictures of a type are equally large with the shape
// at the same point.
art::SpritePtr Game02Art::Outline(const std::string& type) {
    return ShapeSprite("outline", type, 10, [&](Painter& p, float cx, float cy) {
        Game02Shapes::PaintOutline(p, type, cx, cy, kPpu);
    });
}

art::SpritePtr Game02Art::Shadow(const std::string& type) {
    return ShapeSprite(
        "shadow", type, 30,
        [&](Painter& p, float cx, float cy) {
            // Growth of 2 plus a soft edge of 16 makes 18 pixels, which fits the margin of 30.
            // Raise the margin too if either grows.
            p.fill(art::grow(Game02Shapes::Outline(type, cx, cy, kPpu), 2),
                   Color{0.12f, 0.1f, 0.3f, 0.34f}, 16);
        },
        0.5f);
}

art::SpritePtr Game02Art::Glow(const std::string& type) {
    return ShapeSprite(
        "glow", type, 30,
        [&](Painter& p, float cx, float cy) {
            p.fill(art::grow(Game02Shapes::Outline(type, cx, cy, kPpu), 12),
                   Color{1, 0.98f, 0.8f, 0.85f}, 12);
        },
        0.5f);
}

art::SpritePtr Game02Art::Mask(const std::string& type) {
    const Vec2 size = SizeOf(type);
    const float margin = maskMargin * kPpu;
    return ShapeSprite(
        "mask", type, margin,
        [&](Painter& p, float cx, float cy) {
            // Half the diagonal of the canvas, so the fade reaches its faintest at the corners.
            // With half sides of 300 and 400 pixels the reach is 500. The margin here must be the
            // one passed to the helper.
            const float reach = std::hypot(size.x * kPpu / 2 + margin, size.y * kPpu / 2 + margin);
            p.fill(art::roundRect(-4, -4, 2 * cx + 8, 2 * cy + 8, 0),
                   art::radial(Color{1, 1, 1, 1}, Color{1, 1, 1, 0.04f}, cx, cy, reach));
        },
        0.25f);
}

art::SpritePtr Game02Art::Card(Scenery scenery) {
    const int kind = static_cast<int>(scenery);
    const int w = static_cast<int>(cardSize.x * kPpu), h = static_cast<int>(cardSize.y * kPpu);
    return art::cached(
        "game02-card-" + std::to_string(kind), w, h,
        [&](Painter& p) {
            // The card stops 20 pixels above the bottom but only 10 below the top, leaving room
            // for the shadow shifted down by 12. The white border of 8 still fits at the sides,
            // where the inset is 14.
            Shape card = art::roundRect(14, 10, w - 28.f, h - 30.f, 70);
            p.fill(art::offset(card, 0, 12), Color{0.15f, 0.2f, 0.45f, 0.25f}, 14);
            p.fill(art::grow(card, 8), Color::white());
            const bool sky = scenery != Scenery::Plain;
            p.fill(card, sky ? art::vertical(art::hex(0xCFEFFF), art::hex(0xF4FBFF), 10, h * 0.7f)
                             : art::vertical(art::hex(0xFFF9EC), art::hex(0xFFF0D4), 10, h));
            // Cuts a shape to the card by taking the larger of two signed distances, so a point is
            // inside only when both are negative. A point 5 inside the shape but 3 outside the
            // card gives max(-5, 3) = 3 and stays unpainted.
            auto inCard = [&](Shape s) {
                return Shape{[a = s.distance, c = card.distance](float x, float y) {
                                 return std::max(a(x, y), c(x, y));
                             },
                             s.bounds};
            };
            // The ground line sits where the figures stand (design pixels from the card's top).
            const float ground = (cardCentre.y + cardSize.y / 2 - 1.35f) * kPpu;
            if (scenery == Scenery::Plain) {
                for (int i = 0; i < 14; ++i) {
                    // The remainders scatter the dots the same way each time and keep their
                    // centres at least 60 pixels from the left and right edges.
                    const float x = 60 + std::fmod(173.f * i, w - 120.f);
                    const float y = 60 + std::fmod(97.f * i * i + 41.f * i, h - 140.f);
                    p.fill(art::circle(x, y, 8 + (i % 3) * 3), Color{1, 0.75f, 0.4f, 0.22f});
                }
                return;
            }
            p.fill(Cloud(w * 0.2f, 110, 36), Color{1, 1, 1, 0.9f});
            p.fill(Cloud(w * 0.78f, 80, 28), Color{1, 1, 1, 0.9f});
            p.fill(inCard(art::roundRect(-20, ground, w + 40.f, h, 0)),
                   art::vertical(art::hex(0x8EDB6A), art::hex(0x58B94A), ground, h));
            if (scenery == Scenery::Road)
                p.fill(inCard(art::roundRect(-20, ground + 20, w * 0.62f, 70, 30)),
                       art::hex(0x9AA0AE));
            if (scenery == Scenery::Pond) {
                // A flat pond on the meadow under the jumping fish, with rings where it left.
                Shape pond = art::ellipse(w * 0.72f, ground + 55, w * 0.27f, 42);
                p.fill(inCard(art::grow(pond, 8)), art::hex(0xD9F2FF));
                // The gradient ends are the pond's own top and bottom: its centre at 55 below the
                // ground line, minus and plus its half height of 42.
                p.fill(inCard(pond), art::vertical(art::hex(0x7FD0FF), art::hex(0x3D9BE9),
                                                   ground + 13, ground + 97));
                for (int i = 0; i < 2; ++i)
                    p.stroke(art::ellipse(w * 0.62f, ground + 50, 40.f + 30 * i, 12.f + 8 * i), 4,
                             Color{1, 1, 1, 0.75f});
            }
        },
        0.5f);
}

art::SpritePtr Game02Art::Background(const std::string& game) {
    const bool shapes = game == "Game0201";
    const float ppu = 40;
    const int w = static_cast<int>(backgroundSize.x * ppu),
              h = static_cast<int>(backgroundSize.y * ppu);
    return art::cachedSprite("game02-background-" + game, [&] {
        Painter p(w, h);
        auto py = [&](float worldY) { return (backgroundSize.y / 2 - worldY) * ppu; };
        const Color top = art::hex(shapes ? 0xB9E3FF : 0x8FD8FF);
        const Color bottom = art::hex(shapes ? 0xFFE9F4 : 0xE9FFE0);
        p.fill(art::roundRect(-10, -10, w + 20.f, h + 20.f, 0),
               art::vertical(top, bottom, py(10), py(-10)));
        // Confetti of little shapes (shapes) or flowers on a meadow (figures) where the pieces
        // wait, kept soft so the pieces stand out.
        const unsigned colors[] = {0xFF8FA3, 0xFFD166, 0x8ED1FC, 0xA0E7A0, 0xC3A6FF};
        for (int i = 0; i < 40; ++i) {
            const float x = std::fmod(53.f * i * i + 29.f * i, static_cast<float>(w));
            const float y = std::fmod(71.f * i + 17.f * i * i, static_cast<float>(h));
            const Color c = art::hex(colors[i % 5], 0.35f);
            if (shapes) {
                if (i % 3 == 0)
                    p.fill(art::star(x, y, 12, 6, 5), c);
                else if (i % 3 == 1)
                    p.fill(art::circle(x, y, 8), c);
                else
                    p.fill(art::roundRect(x - 7, y - 7, 14, 14, 3), c);
            }
        }
        if (!shapes) {
            p.fill(art::roundRect(-10, py(-0.6f), w + 20.f, h, 0),
                   art::vertical(art::hex(0xA8E58A), art::hex(0x6CC35A), py(-0.6f), py(-12)));
            for (int i = 0; i < 30; ++i) {
                const float fx = std::fmod(37.f * i * i + 53.f * i, static_cast<float>(w));
                const float fy =
                    py(-1.f) + std::fmod(71.f * i + 13.f * i * i, py(-12.f) - py(-1.f));
                const Color c = art::hex(colors[i % 5], 0.7f);
                for (int k = 0; k < 5; ++k) {
                    const float a = 2 * engine::kPi * k / 5;
                    p.fill(art::circle(fx + std::cos(a) * 5, fy + std::sin(a) * 5, 4), c);
                }
            }
        }
        auto tex = p.texture();
        tex->setName("Game02Background");
        return engine::Sprite::create(tex, ppu, "Game02Background");
    });
}

void Game02Art::DrawPicture(Painter& p, const std::string& game, float x, float y, float size) {
    const float ppu = size / 11.f;  // the tile shows about eleven world units across
    // World x = 0 falls on the middle of the square, and y = 0 slightly below it. With size 220 a
    // unit is 20 pixels, so the point (-2.6, 3.1) lands 58 right and 52.4 down from the top-left
    // corner.
    auto X = [&](float wx) { return x + size / 2 + wx * ppu; };
    auto Y = [&](float wy) { return y + size * 0.52f - wy * ppu; };
    struct Placed {
        const char* type;
        Vec2 at;
        bool filled;
    };
    std::vector<Placed> board;
    std::vector<Placed> loose;
    if (game == "Game0201") {
        // The two places left unfilled have their pieces among the loose ones below; keep the
        // lists in step when changing either.
        board = {{"circle", {-2.6f, 3.1f}, true},
                 {"star", {2.6f, 3.1f}, false},
                 {"triangle", {-2.6f, 0.2f}, false},
                 {"heart", {2.6f, 0.2f}, true}};
        loose = {{"triangle", {-2.8f, -3.6f}, true}, {"star", {0.9f, -1.3f}, true}};
    } else {
        // List order is paint order, so the roof covers the chimney wherever they overlap.
        board = {{"chimney", {-1.2f, 3.9f}, true},
                 {"roof", {-2.3f, 3.6f}, true},
                 {"wall", {-2.3f, 1.35f}, false},
                 {"trunk", {2.9f, 1.0f}, true},
                 {"crown", {2.9f, 3.1f}, false}};
        loose = {{"wall", {-2.0f, -3.6f}, true}, {"crown", {2.2f, -3.3f}, true}};
    }
    // A pale card under the board.
    Shape card = art::roundRect(X(-5.1f), Y(5.1f), 10.2f * ppu, 6.8f * ppu, 0.6f * ppu);
    p.fill(art::grow(card, 3), Color::white());
    p.fill(card, art::hex(game == "Game0201" ? 0xFFF6E4 : 0xDDF3FF));
    if (game != "Game0201")
        p.fill(art::roundRect(X(-5.1f), Y(0.05f), 10.2f * ppu, 1.0f * ppu, 0.4f * ppu),
               art::hex(0x7ED35F));
    for (const Placed& t : board) {
        Game02Shapes::PaintOutline(p, t.type, X(t.at.x), Y(t.at.y), ppu);
        if (t.filled) Game02Shapes::PaintPiece(p, t.type, X(t.at.x), Y(t.at.y), ppu);
    }
    // Loose pieces come after the board because the star at -1.3 lies over the card, whose lower
    // edge is at -1.7. Each shadow goes down before its own piece, shifted right and down.
    for (const Placed& t : loose) {
        const float cx = X(t.at.x), cy = Y(t.at.y);
        p.fill(Game02Shapes::Outline(t.type, cx + 0.14f * ppu, cy + 0.26f * ppu, ppu),
               Color{0.12f, 0.1f, 0.3f, 0.3f}, 6);
        Game02Shapes::PaintPiece(p, t.type, cx, cy, ppu);
    }
}

}  // namespace Tamsel::Quillo14
