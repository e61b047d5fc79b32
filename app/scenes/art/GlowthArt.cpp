#include "app/scenes/art/GlowthArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/Painter.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;
using engine::Vec2;

const Color kGlowthArtWhite = Color::white();
const Color kGlowthArtInk = hex(0x3B2A25);
constexpr float kGround = 462;  // the feet's line in every figure picture

// Where a stage's hedgehog stands and how big it is: its body radius and centre.
struct GlowthArtBody {
    float r, cx, cy;
    // Turns body units into canvas units: (0, 0) is the body's centre, (1, 0) its right edge, and
    // a negative y lies above the centre.
    Vec2 at(float x, float y) const { return {cx + x * r, cy + y * r}; }
};

GlowthArtBody bodyOf(int stage) {
    const float s = 0.58f + 0.42f * static_cast<float>(std::clamp(stage, 0, 7)) / 7.f;
    const float r = 118.f * s;
    return {r, kFigureBox / 2.f, kGround - 1.08f * r};
}

void drawWings(Painter& p, const GlowthArtBody& b) {
    for (float side : {-1.f, 1.f}) {
        const Vec2 root = b.at(side * 0.55f, -0.35f);
        std::vector<Vec2> feather{root,
                                  b.at(side * 1.45f, -1.25f),
                                  b.at(side * 1.85f, -0.95f),
                                  b.at(side * 1.75f, -0.45f),
                                  b.at(side * 1.5f, -0.1f),
                                  b.at(side * 1.05f, 0.1f)};
        p.fill(offset(grow(polygon(feather), b.r * 0.08f), 0, 6), Color{0.3f, 0.4f, 0.6f, 0.25f},
               5);
        p.fill(grow(polygon(feather), b.r * 0.08f),
               vertical(kGlowthArtWhite, hex(0xD8ECFF), root.y - b.r, root.y + b.r * 0.5f));
        for (float k : {0.35f, 0.65f})
            p.stroke(polyline({root, b.at(side * (0.9f + k), -0.95f + k * 0.5f)}, 1), 5,
                     hex(0xA9CBEA));
    }
}

void drawSprout(Painter& p, const GlowthArtBody& b, bool bloom) {
    const Vec2 base = b.at(-0.32f, -1.0f), tip = b.at(-0.42f, -1.55f);
    p.fill(polyline({base, b.at(-0.3f, -1.3f), tip}, b.r * 0.09f), hex(0x3FA63B));
    p.fill(ellipse(tip.x - b.r * 0.28f, tip.y + b.r * 0.12f, b.r * 0.26f, b.r * 0.13f),
           hex(0x6CCB4A));
    p.fill(ellipse(tip.x + b.r * 0.26f, tip.y + b.r * 0.02f, b.r * 0.26f, b.r * 0.13f),
           hex(0x4CB944));
    if (!bloom) return;
    const Vec2 f = b.at(-0.44f, -1.68f);
    for (int k = 0; k < 5; ++k) {
        const float a = (k * 72.f - 90.f) * engine::kDeg2Rad;
        p.fill(circle(f.x + b.r * 0.2f * std::cos(a), f.y + b.r * 0.2f * std::sin(a), b.r * 0.16f),
               hex(0xFF7BB5));
    }
    p.fill(circle(f.x, f.y, b.r * 0.13f), hex(0xFFE066));
}

void drawHedgehog(Painter& p, int stage, bool withWings) {
    const GlowthArtBody b = bodyOf(stage);
    p.fill(ellipse(b.cx, kGround + 4, b.r * 1.15f, b.r * 0.16f), Color{0.2f, 0.35f, 0.2f, 0.28f},
           8);
    if (stage >= 5 && withWings) drawWings(p, b);
    // Spiky back all round, then the soft face and tummy.
    p.fill(star(b.cx, b.cy, b.r * 1.12f, b.r * 0.9f, 20, -90), hex(0x9B6A43));
    p.fill(star(b.cx, b.cy, b.r * 0.98f, b.r * 0.82f, 20, -81), hex(0xB7845A));
    p.fill(ellipse(b.cx, b.cy + b.r * 0.16f, b.r * 0.78f, b.r * 0.74f),
           vertical(hex(0xFFE8CC), hex(0xF6CFA2), b.cy - b.r * 0.6f, b.cy + b.r * 0.9f));
    // Ears.
    for (float side : {-1.f, 1.f}) {
        p.fill(circle(b.cx + side * b.r * 0.62f, b.cy - b.r * 0.6f, b.r * 0.2f), hex(0xB7845A));
        p.fill(circle(b.cx + side * b.r * 0.62f, b.cy - b.r * 0.6f, b.r * 0.11f), hex(0xFFC7B0));
    }
    // Face: eyes with a shine, nose, smile, cheeks.
    for (float side : {-1.f, 1.f}) {
        const Vec2 e = b.at(side * 0.3f, -0.02f);
        p.fill(circle(e.x, e.y, b.r * 0.12f), kGlowthArtInk);
        p.fill(circle(e.x + b.r * 0.04f, e.y - b.r * 0.045f, b.r * 0.045f), kGlowthArtWhite);
        p.fill(circle(b.cx + side * b.r * 0.5f, b.cy + b.r * 0.28f, b.r * 0.14f),
               Color{1, 0.45f, 0.5f, 0.45f}, 5);
    }
    p.fill(ellipse(b.cx, b.cy + b.r * 0.18f, b.r * 0.12f, b.r * 0.09f), hex(0x5A3E36));
    p.stroke(subtract(circle(b.cx, b.cy + b.r * 0.22f, b.r * 0.22f),
                      roundRect(b.cx - b.r, b.cy - b.r, 2 * b.r, b.r * 1.34f, 0)),
             std::max(4.f, b.r * 0.06f), hex(0x5A3E36));
    // Feet, in boots from stage 6.
    for (float side : {-1.f, 1.f}) {
        const Vec2 f{b.cx + side * b.r * 0.45f, kGround - b.r * 0.1f};
        if (stage >= 6) {
            p.fill(roundRect(f.x - b.r * 0.26f, f.y - b.r * 0.3f, b.r * 0.52f, b.r * 0.4f,
                             b.r * 0.15f),
                   hex(0xE84A5F));
            p.fill(roundRect(f.x - b.r * 0.26f, f.y - b.r * 0.34f, b.r * 0.52f, b.r * 0.1f,
                             b.r * 0.05f),
                   kGlowthArtWhite);
        } else {
            p.fill(ellipse(f.x, f.y, b.r * 0.26f, b.r * 0.13f), hex(0x9B6A43));
        }
    }
    // Little arms.
    for (float side : {-1.f, 1.f})
        p.fill(ellipse(b.cx + side * b.r * 0.78f, b.cy + b.r * 0.5f, b.r * 0.13f, b.r * 0.2f),
               hex(0xF6CFA2));
    if (stage >= 1) drawSprout(p, b, stage >= 3);
    if (stage >= 2) {
        // A red scarf under the chin, its end fluttering.
        p.fill(
            roundRect(b.cx - b.r * 0.62f, b.cy + b.r * 0.52f, b.r * 1.24f, b.r * 0.2f, b.r * 0.1f),
            hex(0xE84A5F));
        p.fill(polygon({b.at(0.25f, 0.62f), b.at(0.55f, 0.98f), b.at(0.32f, 1.02f),
                        b.at(0.08f, 0.68f)}),
               hex(0xC93A4E));
    }
    if (stage >= 6) {
        const Vec2 m = b.at(-0.28f, 0.74f);
        p.fill(circle(m.x, m.y, b.r * 0.13f), hex(0xF2B705));
        p.fill(star(m.x, m.y, b.r * 0.1f, b.r * 0.045f, 5), kGlowthArtWhite);
    }
    if (stage >= 4) {
        // A star wand in the right hand.
        const Vec2 hand = b.at(0.86f, 0.42f), top = b.at(1.22f, -0.35f);
        p.fill(polyline({hand, top}, b.r * 0.07f), hex(0x8E6E5A));
        p.fill(grow(star(top.x, top.y, b.r * 0.26f, b.r * 0.12f, 5), 2), kGlowthArtWhite);
        p.fill(star(top.x, top.y, b.r * 0.24f, b.r * 0.11f, 5), hex(0xFFD93D));
    }
    if (stage >= 7) {
        // A golden crown on top, with jewels.
        const float w = b.r * 0.8f, y0 = b.cy - b.r * 1.02f, h = b.r * 0.46f;
        Shape crown = polygon({{b.cx - w / 2, y0},
                               {b.cx - w / 2, y0 - h},
                               {b.cx - w / 4, y0 - h * 0.55f},
                               {b.cx, y0 - h * 1.1f},
                               {b.cx + w / 4, y0 - h * 0.55f},
                               {b.cx + w / 2, y0 - h},
                               {b.cx + w / 2, y0}});
        p.fill(offset(crown, 0, 4), Color{0.5f, 0.3f, 0, 0.3f}, 3);
        p.fill(grow(crown, 3), kGlowthArtWhite);
        p.fill(crown, vertical(hex(0xFFE066), hex(0xF2A900), y0 - h, y0));
        p.fill(circle(b.cx, y0 - h * 0.35f, b.r * 0.07f), hex(0xFF5E7E));
        p.fill(circle(b.cx - w * 0.3f, y0 - h * 0.25f, b.r * 0.05f), hex(0x3A86FF));
        p.fill(circle(b.cx + w * 0.3f, y0 - h * 0.25f, b.r * 0.05f), hex(0x2EB872));
    }
}

}  // namespace

SpritePtr GlowthFigure(int stage, bool withWings) {
    // Clamping before the key is built lets a stage of 9 share the sprite of stage 7 instead of
    // painting it again.
    stage = std::clamp(stage, 0, 7);
    return cached("glowth-" + std::to_string(stage) + (withWings ? "" : "-nowings"), kFigureBox,
                  kFigureBox,
                  [stage, withWings](Painter& p) { drawHedgehog(p, stage, withWings); });
}

// Uses the same box and bodyOf as GlowthFigure, so laid at the same place and size the wings meet
// the figure drawn without them. There is no stage check here: wings are drawn even for stages
// below 5.
SpritePtr GlowthWings(int stage) {
    return cached("glowth-wings-" + std::to_string(stage), kFigureBox, kFigureBox,
                  [stage](Painter& p) { drawWings(p, bodyOf(stage)); });
}

SpritePtr GlowthBurst() {
    return cached("glowth-burst", kFigureBox, kFigureBox, [](Painter& p) {
        const unsigned colors[] = {0xFFD93D, 0xFF7BB5, 0x7FD6FF, 0xFFFFFF, 0x9BE36B};
        const float c = kFigureBox / 2.f;
        for (int k = 0; k < 10; ++k) {
            const float a = (k * 36.f - 90.f) * engine::kDeg2Rad;
            const float d = k % 2 ? 205.f : 180.f, r = k % 2 ? 18.f : 28.f;
            const float x = c + d * std::cos(a), y = c + d * std::sin(a);
            p.fill(grow(star(x, y, r, r * 0.45f, 5), 2), kGlowthArtWhite);
            p.fill(star(x, y, r, r * 0.45f, 5), hex(colors[k % 5]));
        }
    });
}

SpritePtr GlowthRing(bool rays) {
    return cached(rays ? "glowth-rays" : "glowth-ring", 700, 700, [rays](Painter& p) {
        const float c = 350;
        if (rays) {
            for (int k = 0; k < 16; ++k) {
                const float a = k * 22.5f * engine::kDeg2Rad, b = a + 5.f * engine::kDeg2Rad;
                p.fill(polygon({{c + 150 * std::cos(a), c + 150 * std::sin(a)},
                                {c + 340 * std::cos(a), c + 340 * std::sin(a)},
                                {c + 340 * std::cos(b), c + 340 * std::sin(b)},
                                {c + 150 * std::cos(b), c + 150 * std::sin(b)}}),
                       Color{1, 0.93f, 0.55f, 0.75f}, 3);
            }
            return;
        }
        for (int k = 0; k < 12; ++k) {
            const float a = k * 30.f * engine::kDeg2Rad;
            const float x = c + 300 * std::cos(a), y = c + 300 * std::sin(a);
            p.fill(grow(star(x, y, 38, 16, 5), 3), kGlowthArtWhite);
            p.fill(star(x, y, 38, 16, 5), hex(k % 2 ? 0xFFD93D : 0xFF9F1C));
        }
    });
}

SpritePtr GlowthWindowFrame() {
    return cached("glowth-frame", 760, 760, [](Painter& p) {
        Shape outer = roundRect(0, 0, 760, 760, 40);
        Shape hole = roundRect(40, 40, 680, 680, 70);
        p.fill(subtract(outer, hole), vertical(hex(0xFFB347), hex(0xFF8C2B), 0, 760));
        p.stroke(hole, 8, kGlowthArtWhite);
        for (auto [x, y] : {std::pair{20.f, 20.f}, {740.f, 20.f}, {20.f, 740.f}, {740.f, 740.f}})
            p.fill(star(x, y, 30, 13, 5), hex(0xFFE066));
    });
}

SpritePtr GlowthWindowSky() {
    return cached(
        "glowth-sky", 360, 360,
        [](Painter& p) {
            // The rectangle extends 10 units past the picture on each side, which keeps its own
            // edges out of view.
            p.fill(roundRect(-10, -10, 380, 380, 0),
                   radial(hex(0xFFF8D6), hex(0x9EDCFF), 180, 200, 260));
            // The hill's centre lies below the picture, so only its cap shows, from y = 290 down
            // to 360; the gradient starts at that same top.
            p.fill(ellipse(180, 400, 260, 110), vertical(hex(0x9BE36B), hex(0x5CC24C), 290, 400));
        },
        0.5f);
}

SpritePtr GlowthBanner(bool ja) {
    return cached(ja ? "glowth-banner-ja" : "glowth-banner-en", 900, 200, [ja](Painter& p) {
        p.bubble(roundRect(30, 30, 840, 130, 65), hex(0x2EB872), 12, 8, kGlowthArtWhite);
        p.text(ja ? "おおきく なったね！" : "Look, I grew!", ja ? 72 : 80, 450, 92, kGlowthArtWhite,
               6, hex(0x1B7A4B));
    });
}

}  // namespace Tamsel::Quillo14::art
