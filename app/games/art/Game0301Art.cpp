#include "app/games/art/Game0301Art.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/art/Painter.h"
#include "app/games/art/DesignFrame.h"
#include "app/games/art/Game0301Pictures.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14 {

namespace {

using art::hex;
using art::Painter;
using art::Shape;
using engine::Color;

constexpr float kTau = 6.2831853f;
const Color kWhite = Color::white();
const Color kInk = hex(0x3A2A2A);

// `ring` is the distance of the petals' centres from the middle and `r` their radius. With 6, 34
// and 28 the flower reaches 62 from the middle, and neighbouring petals overlap, their centres
// being 34 apart.
Shape petals(float cx, float cy, int n, float ring, float r) {
    Shape s = art::circle(cx, cy, ring * 0.8f);
    for (int k = 0; k < n; ++k) {
        const float a = kTau * k / n;
        s = art::unite(s, art::circle(cx + std::cos(a) * ring, cy + std::sin(a) * ring, r));
    }
    return s;
}

// `gap` is the distance from cx to each eye, half the distance between them. With 0 both land on
// the same spot, which gives the single eye of the fish seen from the side.
void eyes(Painter& p, float cx, float cy, float gap, float r) {
    for (float side : {-1.f, 1.f}) {
        p.fill(art::circle(cx + side * gap, cy, r), kInk);
        // The shine lies up and to the right in both eyes, not mirrored, as if from one light.
        p.fill(art::circle(cx + side * gap + r * 0.3f, cy - r * 0.35f, r * 0.35f), kWhite);
    }
}

// A ring of thickness `w`, with its upper half cut off by a box that ends at the circle's centre.
// For the sun (cy 86, r 14) the centre is at 80.4 and the box covers 58 to 80.4, so the arc below
// remains. Keep `w` smaller than `r`.
void smile(Painter& p, float cx, float cy, float r, float w) {
    p.fill(art::subtract(art::subtract(art::circle(cx, cy - r * 0.4f, r),
                                       art::circle(cx, cy - r * 0.4f, r - w)),
                         art::roundRect(cx - r - 2, cy - r * 2, 2 * r + 4, r * 1.6f, 0)),
           kInk);
}

// The body of each sticker, drawn on a 140 × 140 square; the white edge goes around the union
// of everything in `outline`.
struct StickerDrawing {
    // The shadow and the white edge are made from this alone; whatever `draw` paints outside it
    // gets neither. A picture that changes its shape needs the same change here.
    Shape outline;
    // Runs after `drawing` has returned, so it must hold copies of what it uses, never references
    // to locals.
    std::function<void(Painter&)> draw;
};

// Coordinates are fixed pixels and do not follow Game0301Art::stickerPixels; a change of that size
// alone would not scale the pictures.
StickerDrawing drawing(int kind) {
    const float c = 70;
    switch (kind) {
        case 1:  // a yellow star with a face
            // The star reaches 60 above its centre but about 48.5 below it, so the centre sits 3
            // lower to balance it in the square.
            return {art::star(c, c + 3, 60, 28, 5), [c](Painter& p) {
                        p.fill(art::star(c, c + 3, 60, 28, 5),
                               art::radial(hex(0xFFF08A), hex(0xFFC21A), c - 10, c - 12, 70));
                        eyes(p, c, c + 2, 12, 5);
                    }};
        case 2:  // the sun
            // The rays reach 64 from the middle; with the white edge of 6 that is 70, exactly half
            // the square. Longer rays would lose their edge at the border.
            return {art::star(c, c, 64, 46, 12), [c](Painter& p) {
                        p.fill(art::star(c, c, 64, 46, 12), hex(0xFFB020));
                        p.fill(art::circle(c, c, 42),
                               art::radial(hex(0xFFF3A0), hex(0xFFC93A), c - 10, c - 10, 50));
                        eyes(p, c, c - 6, 14, 5);
                        smile(p, c, c + 16, 14, 4);
                    }};
        case 3:  // a heart
            return {art::heart(c, c + 6, 118), [c](Painter& p) {
                        p.fill(art::heart(c, c + 6, 118),
                               art::radial(hex(0xFF9EC4), hex(0xF0437A), c - 20, c - 20, 80));
                        p.fill(art::ellipse(c - 26, c - 18, 12, 8), Color{1, 1, 1, 0.6f}, 2);
                    }};
        case 4:  // an apple
            return {art::unite(art::circle(c, c + 8, 54), art::roundRect(c - 4, 6, 10, 30, 5)),
                    [c](Painter& p) {
                        p.fill(art::roundRect(c - 4, 6, 10, 30, 5), hex(0x8B5A3C));
                        p.fill(art::ellipse(c + 22, 22, 20, 10), hex(0x3E9E45));
                        // Painted after the stalk, whose lower end it hides: the stalk runs from 6
                        // to 36 and the apple starts at 24.
                        p.fill(art::circle(c, c + 8, 54),
                               art::radial(hex(0xFF8F7A), hex(0xE0302A), c - 18, c - 10, 70));
                        p.fill(art::ellipse(c - 22, c - 10, 10, 14), Color{1, 1, 1, 0.5f}, 2);
                    }};
        case 5:  // a strawberry
            return {art::grow(art::polygon({{22, 46}, {118, 46}, {c, 126}}), 8), [c](Painter& p) {
                        p.fill(art::grow(art::polygon({{22, 46}, {118, 46}, {c, 126}}), 8),
                               hex(0xF0433A));
                        // Three columns 30 apart and three rows 22 apart; `k / 3 % 2` moves the
                        // middle row 12 to the right. Seed 4 is column 1 of row 1, at 40 + 30 + 12
                        // = 82 and 58 + 22 = 80.
                        for (int k = 0; k < 9; ++k)
                            p.fill(art::ellipse(40 + (k % 3) * 30.f + (k / 3 % 2) * 12.f,
                                                58 + (k / 3) * 22.f, 3, 5),
                                   hex(0xFFE066));
                        p.fill(art::star(c, 36, 34, 12, 5, 90), hex(0x3E9E45));
                    }};
        case 6:    // a cat
        case 7: {  // a dog
            // Cat and dog share head, muzzle, eyes and nose; this flag chooses the ears, the
            // colours and the last detail.
            const bool cat = kind == 6;
            Shape head = art::ellipse(c, c + 10, 56, 50);
            Shape ears =
                cat ? art::unite(art::polygon({{22, 50}, {34, 8}, {62, 30}}),
                                 art::polygon({{118, 50}, {106, 8}, {78, 30}}))
                    : art::unite(art::ellipse(22, 62, 18, 36), art::ellipse(118, 62, 18, 36));
            // The lambda copies both shapes, so the picture is filled with the very shapes its
            // edge is made from.
            return {art::unite(head, ears), [c, cat, head, ears](Painter& p) {
                        const Color fur = hex(cat ? 0xFFB35C : 0xC98B55);
                        p.fill(ears, cat ? fur : hex(0x8B5A3C));
                        // The head comes after the ears, so it covers their roots.
                        p.fill(head, fur);
                        p.fill(art::ellipse(c, c + 30, 26, 18), hex(0xFFF1D6));
                        eyes(p, c, c + 4, 20, 6);
                        p.fill(art::ellipse(c, c + 22, 8, 6), kInk);
                        // The cat gets a whisker on each side, from 24 to 50 off the middle and
                        // rising outward; the dog gets a tongue below its nose.
                        if (cat)
                            for (float side : {-1.f, 1.f})
                                p.fill(art::polyline(
                                           {{c + side * 24, c + 30}, {c + side * 50, c + 24}}, 3),
                                       kInk);
                        else
                            p.fill(art::ellipse(c, c + 42, 8, 10), hex(0xFF6B8A));
                    }};
        }
        case 8:  // a fish
            return {
                art::unite(art::ellipse(c - 8, c, 50, 36),
                           art::polygon({{92, c}, {134, c - 34}, {134, c + 34}})),
                [c](Painter& p) {
                    p.fill(art::polygon({{92, c}, {134, c - 34}, {134, c + 34}}), hex(0x2F7FE6));
                    // The body covers the tail's point: the tail starts at 92 and the body ends at
                    // 112, so no gap shows between them.
                    p.fill(art::ellipse(c - 8, c, 50, 36),
                           art::radial(hex(0x86BFFF), hex(0x3A86FF), c - 30, c - 14, 60));
                    for (float x : {c - 4, c + 14})
                        p.stroke(art::ellipse(x, c, 6, 22), 3, Color{1, 1, 1, 0.6f});
                    eyes(p, c - 34, c - 6, 0, 6);
                }};
        case 9:  // a butterfly
            return {art::unite(art::unite(art::ellipse(c - 34, c - 16, 32, 30),
                                          art::ellipse(c + 34, c - 16, 32, 30)),
                               art::unite(art::ellipse(c - 28, c + 26, 24, 22),
                                          art::ellipse(c + 28, c + 26, 24, 22))),
                    [c](Painter& p) {
                        // Both halves come from the same numbers mirrored about the middle. The
                        // wings repeat the sizes in the outline above and must be changed with it.
                        for (float side : {-1.f, 1.f}) {
                            p.fill(art::ellipse(c + side * 34, c - 16, 32, 30), hex(0xB15EFF));
                            p.fill(art::ellipse(c + side * 28, c + 26, 24, 22), hex(0xFF66C4));
                            p.fill(art::circle(c + side * 36, c - 18, 10), hex(0xFFE066));
                        }
                        // The upper wings stop 2 short of the middle and the lower ones 4; the
                        // body, 12 wide and painted last, closes that gap.
                        p.fill(art::roundRect(c - 6, c - 36, 12, 80, 6), kInk);
                    }};
        case 10:  // a chick
            return {art::unite(art::circle(c, c + 6, 56), art::circle(c, 18, 14)), [c](Painter& p) {
                        p.fill(art::circle(c, 18, 14), hex(0xFFC21A));
                        // Covers the lower part of the tuft, which reaches down to 32 while the
                        // body starts at 20.
                        p.fill(art::circle(c, c + 6, 56),
                               art::radial(hex(0xFFF3A0), hex(0xFFD23F), c - 14, c - 14, 70));
                        eyes(p, c, c - 4, 18, 6);
                        p.fill(art::polygon({{c - 12, c + 10}, {c + 12, c + 10}, {c, c + 26}}),
                               hex(0xFF8C2B));
                    }};
        case 11:  // a balloon
            return {
                art::unite(art::ellipse(c, 58, 46, 52),
                           art::polyline({{c, 110}, {c - 8, 124}, {c + 6, 136}}, 6)),
                [c](Painter& p) {
                    // The string is 4 wide here and 6 in the outline, so its white border comes
                    // out a little wider. It is painted first, then the knot, then the balloon,
                    // which hides the knot's top between 102 and 110.
                    p.fill(art::polyline({{c, 110}, {c - 8, 124}, {c + 6, 136}}, 4), hex(0x8A8A9A));
                    p.fill(art::polygon({{c - 8, 114}, {c + 8, 114}, {c, 102}}), hex(0xD9302A));
                    p.fill(art::ellipse(c, 58, 46, 52),
                           art::radial(hex(0xFF8F7A), hex(0xF0433A), c - 14, 40, 60));
                    p.fill(art::ellipse(c - 18, 38, 9, 14), Color{1, 1, 1, 0.6f}, 2);
                }};
        case 12:  // cherries
            return {art::unite(art::unite(art::circle(40, 100, 30), art::circle(100, 100, 30)),
                               art::polyline({{40, 80}, {80, 16}, {100, 80}}, 10)),
                    [](Painter& p) {
                        p.fill(art::polyline({{40, 80}, {80, 16}, {100, 80}}, 6), hex(0x3E9E45));
                        p.fill(art::ellipse(96, 22, 20, 9), hex(0x3E9E45));
                        for (float x : {40.f, 100.f}) {
                            // The stalks end at 80, 10 below the top of the cherries, so filling
                            // the fruit after them hides their ends.
                            p.fill(art::circle(x, 100, 30),
                                   art::radial(hex(0xFF6B6B), hex(0xC0182A), x - 10, 90, 36));
                            p.fill(art::circle(x - 10, 90, 6), Color{1, 1, 1, 0.6f});
                        }
                    }};
        case 13:  // a ladybird
            return {art::unite(art::circle(c, c + 8, 54), art::circle(c, 22, 26)), [c](Painter& p) {
                        p.fill(art::circle(c, 22, 26), kInk);
                        // The body starts at 24 and hides the lower part of the head, which
                        // reaches from -4 to 48.
                        p.fill(art::circle(c, c + 8, 54), hex(0xF0433A));
                        p.fill(art::roundRect(c - 3, c - 44, 6, 104, 3), kInk);
                        // Three mirrored pairs of spots, given as offsets from the body's centre
                        // at (c, c + 8). The first entry names the pair type, so the others can be
                        // bare braces.
                        for (auto [x, y] : {std::pair{-26.f, -10.f},
                                            {26.f, -10.f},
                                            {-30.f, 26.f},
                                            {30.f, 26.f},
                                            {-12.f, 44.f},
                                            {12.f, 44.f}})
                            p.fill(art::circle(c + x, c + 8 + y, 9), kInk);
                        for (float side : {-1.f, 1.f})
                            p.fill(art::circle(c + side * 10, 16, 5), kWhite);
                    }};
        case 14: {  // a rainbow with a cloud at each end
            Shape arc = art::subtract(art::circle(c, 96, 64), art::circle(c, 96, 22));
            // Cuts away everything below the centre line at 96, which turns the ring into an arch.
            arc = art::subtract(arc, art::roundRect(0, 96, 140, 60, 0));
            Shape clouds =
                art::unite(art::unite(art::circle(20, 100, 18), art::circle(40, 106, 14)),
                           art::unite(art::circle(120, 100, 18), art::circle(100, 106, 14)));
            return {art::unite(arc, clouds), [c, clouds](Painter& p) {
                        const unsigned bands[] = {0xF0433A, 0xFF9F1C, 0xFFD23F, 0x2EB872, 0x3A86FF};
                        // Five bands of 8.4 fill the arch exactly: 64 - 5 * 8.4 = 22, its inner
                        // radius. Another number of colours needs another band width.
                        for (int k = 0; k < 5; ++k) {
                            const float r = 64 - k * 8.4f;
                            Shape band =
                                art::subtract(art::circle(c, 96, r), art::circle(c, 96, r - 8.4f));
                            p.fill(art::subtract(band, art::roundRect(0, 96, 140, 60, 0)),
                                   hex(bands[k]));
                        }
                        // Painted last, so the clouds hide the straight cut ends of the bands,
                        // which span 6 to 48 on the left at the height of 96.
                        p.fill(clouds, kWhite);
                    }};
        }
        // Kind 0 has no case of its own and lands here, as would a number outside the switch.
        default:  // a red flower
            return {petals(c, c, 6, 34, 28), [c](Painter& p) {
                        p.fill(petals(c, c, 6, 34, 28), hex(0xFF5E7E));
                        p.fill(art::circle(c, c, 24),
                               art::radial(hex(0xFFF3A0), hex(0xFFB020), c - 6, c - 6, 30));
                    }};
    }
}

engine::Image paintSticker(int kind) {
    const int px = Game0301Art::stickerPixels;
    Painter p(px, px);
    StickerDrawing d = drawing(kind < 0 || kind > 14 ? 0 : kind);
    // A soft shadow and the white edge of a real sticker, then the picture.
    p.fill(art::offset(art::grow(d.outline, 5), 0, 4), Color{0.1f, 0.1f, 0.25f, 0.3f}, 5);
    // The edge is 6 wide. The shadow beneath is grown by 5 but lies 4 lower, so it shows mainly
    // below the sticker. Painting the edge first would put the shadow on top of it.
    p.fill(art::grow(d.outline, 6), kWhite);
    d.draw(p);
    return p.image();
}

std::shared_ptr<engine::Sprite> toSprite0301(const engine::Image& img, float ppu,
                                             const char* name) {
    auto tex = engine::Texture::fromImage(img);
    tex->setName(name);
    return engine::Sprite::create(tex, ppu, name);
}

}  // namespace

// Paints anew on every call and does not go through the sprite cache, so keep the image if it is
// needed again.
engine::Image Game0301Art::StickerImage(int kind) {
    return paintSticker(kind);
}

std::shared_ptr<engine::Sprite> Game0301Art::Sticker(int kind) {
    kind = kind < 0 || kind > 14 ? 0 : kind;
    const std::string name = fmt::format("sticker{:02d}", kind + 1);
    return art::cachedSprite("game0301-" + name, [kind, name] {
        auto sprite = toSprite0301(paintSticker(kind), pixelsPerUnit, "Game0301Sticker");
        sprite->setName(name);
        return sprite;
    });
}

std::shared_ptr<engine::SpriteAtlas> Game0301Art::Atlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>(atlasName);
    // Adds the stickers in order of kind, sharing the sprites that `Sticker` returns. The atlas
    // object itself is new on each call.
    for (int kind = 0; kind < 15; ++kind) atlas->add(Sticker(kind));
    return atlas;
}

// ---------------------------------------------------------------- its picture

namespace art {
namespace {

using engine::Color;
using engine::Vec2;

void stickerPicture(Painter& p, const DesignFrame& f) {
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

}  // namespace
}  // namespace art

void Game0301Art::DrawPicture(art::Painter& p, float x, float y, float size) {
    art::stickerPicture(p, art::DesignFrame{x, y, size});
}

}  // namespace Tamsel::Quillo14
