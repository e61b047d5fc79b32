#include "app/scenes/art/ArtLibrary.h"

#include <algorithm>

#include <cmath>

#include "app/art/Painter.h"
#include "app/games/GameCatalog.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;

const Color kLibraryWhite = Color::white();
const Color kLibraryInk = hex(0x5A3E36);  // warm dark brown for outlines of text

}  // namespace

// ---------------------------------------------------------------- title and game select

SpritePtr Sky() {
    // The colour varies only from top to bottom, so 64 pixels of width are enough for a picture
    // that the title stretches over its canvas. The rectangle runs 10 past each side, which keeps
    // its own edges out of the picture.
    return cached("sky", 64, 512, [](Painter& p) {
        p.fill(roundRect(-10, -10, 84, 532, 0), vertical(hex(0x7FD6FF), hex(0xFFF4D6), 0, 512));
    });
}

SpritePtr Hills() {
    // Both ellipses are centred on or below the bottom edge, so only their upper parts show. Each
    // gradient starts at its hill's top: 560 - 330 = 230 and 600 - 330 = 270.
    return cached("hills", 1080, 560, [](Painter& p) {
        p.fill(ellipse(260, 560, 620, 330), vertical(hex(0x9BE36B), hex(0x4CB944), 230, 560));
        p.fill(ellipse(900, 600, 560, 330), vertical(hex(0x7AD35A), hex(0x3FA63B), 270, 600));
        // Little flowers in the grass.
        const unsigned colors[] = {0xFF6B6B, 0xFECA57, 0xFF9FF3, 0xFFFFFF, 0x54A0FF};
        const float spots[][2] = {{120, 420}, {300, 360}, {470, 470}, {640, 410},
                                  {820, 380}, {980, 460}, {210, 510}, {760, 520}};
        int i = 0;
        for (auto& s : spots) {
            Color c = hex(colors[i++ % 5]);
            // Five petals stand 72 degrees apart, 13 from the middle with radius 11, so neighbours
            // overlap. They stop 2 short of the middle, and the yellow disc drawn after them
            // closes that gap.
            for (int k = 0; k < 5; ++k) {
                float a = k * 72.f * engine::kDeg2Rad;
                p.fill(circle(s[0] + 13 * std::cos(a), s[1] + 13 * std::sin(a), 11), c);
            }
            p.fill(circle(s[0], s[1], 8), hex(0xFFE066));
        }
    });
}

SpritePtr Sun() {
    return cached("sun", 360, 360, [](Painter& p) {
        p.fill(circle(180, 180, 170), Color{1, 0.95f, 0.6f, 0.35f}, 30);
        p.fill(star(180, 180, 165, 120, 12, 0), hex(0xFFD93D));
        p.fill(circle(180, 180, 110), radial(hex(0xFFF3A0), hex(0xFFC93D), 160, 150, 120));
        // A friendly face.
        p.fill(circle(145, 170, 11), kLibraryInk);
        p.fill(circle(215, 170, 11), kLibraryInk);
        p.stroke(subtract(circle(180, 195, 42), roundRect(120, 140, 120, 60, 0)), 9, kLibraryInk);
        p.fill(circle(125, 210, 16), Color{1, 0.5f, 0.5f, 0.45f}, 4);
        p.fill(circle(235, 210, 16), Color{1, 0.5f, 0.5f, 0.45f}, 4);
    });
}

SpritePtr Cloud() {
    return cached("cloud", 420, 220, [](Painter& p) {
        Shape c = unite(unite(circle(130, 130, 75), circle(220, 95, 85)),
                        unite(circle(305, 135, 70), roundRect(70, 120, 290, 80, 40)));
        p.fill(offset(c, 0, 8), Color{0.55f, 0.7f, 0.85f, 0.35f}, 6);
        p.fill(c, vertical(kLibraryWhite, hex(0xEAF6FF), 10, 200));
    });
}

void drawMascot(Painter& p) {
    // A round little hedgehog: spiky back, soft face, rosy cheeks.
    p.fill(ellipse(220, 350, 170, 22), Color{0.2f, 0.35f, 0.2f, 0.25f}, 8);
    p.fill(star(205, 205, 165, 128, 22, -90), hex(0x9B6A43));
    p.fill(star(205, 205, 140, 112, 22, -82), hex(0xB7845A));
    p.fill(ellipse(255, 240, 120, 105), vertical(hex(0xFFE8CC), hex(0xF6CFA2), 135, 345));
    p.fill(ellipse(372, 238, 26, 22), hex(0x5A3E36));
    p.fill(circle(366, 230, 7), Color{1, 1, 1, 0.8f});
    p.fill(circle(268, 205, 16), hex(0x3B2A25));
    p.fill(circle(273, 199, 5), kLibraryWhite);
    p.fill(circle(330, 200, 14), hex(0x3B2A25));
    p.fill(circle(334, 195, 4), kLibraryWhite);
    p.fill(circle(248, 262, 22), Color{1, 0.45f, 0.5f, 0.45f}, 5);
    p.stroke(subtract(circle(320, 262, 26), roundRect(280, 200, 90, 62, 0)), 7, hex(0x5A3E36));
    p.fill(ellipse(165, 335, 42, 22), hex(0x9B6A43));
    p.fill(ellipse(290, 340, 42, 22), hex(0x9B6A43));
}

SpritePtr Mascot() {
    return cached("mascot", 440, 380, [](Painter& p) { drawMascot(p); });
}

SpritePtr TitleLogo(bool ja) {
    return cached(ja ? "logo-ja" : "logo-en", 1000, 420, [ja](Painter& p) {
        const std::vector<Color> colors{hex(0xFF5E5E), hex(0xFF9F1C), hex(0x2EC4B6),
                                        hex(0x3A86FF), hex(0xB15EFF), hex(0xFF66C4)};
        const std::string word = ja ? "クイッロ" : "Quillo";
        const int size = ja ? 215 : 230;
        const float gap = ja ? 6.f : 4.f;
        // A shadow, a white rim, then each letter in its own colour; the rim runs round the
        // holes of the letters too, so they read as holes, not as patches of shadow.
        p.setCounterOutline(0.6f);
        p.text(word, size, 505, 222, Color{0.25f, 0.2f, 0.35f, 0.35f}, 22,
               Color{0.25f, 0.2f, 0.35f, 0.35f}, {}, gap);
        p.text(word, size, 500, 205, colors[0], 20, kLibraryWhite, colors, gap);
        // Sparkles around the name.
        p.fill(star(70, 80, 46, 18, 4, 0), hex(0xFFD93D));
        p.fill(star(935, 330, 40, 15, 4, 0), hex(0xFFD93D));
        p.fill(star(930, 70, 26, 10, 4, 0), kLibraryWhite);
    });
}

SpritePtr StartButton(bool ja) {
    return cached(ja ? "start-ja" : "start-en", 640, 250, [ja](Painter& p) {
        Shape pill = roundRect(30, 24, 580, 180, 90);
        p.bubble(pill, hex(0xFF8C2B), 16, 10, kLibraryWhite);
        p.fill(circle(120, 114, 56), kLibraryWhite);
        p.fill(polygon({{101, 81}, {101, 147}, {155, 114}}), hex(0xFF8C2B));
        p.text(ja ? "はじめる" : "START", ja ? 88 : 96, 392, 110, kLibraryWhite, 7, hex(0xC8561A));
    });
}

SpritePtr BackButton() {
    return cached("back", 190, 200, [](Painter& p) {
        Shape c = circle(95, 88, 78);
        p.bubble(c, hex(0x3A86FF), 12, 8, kLibraryWhite);
        p.fill(polygon({{48, 88}, {98, 42}, {98, 70}, {142, 70}, {142, 106}, {98, 106}, {98, 134}}),
               kLibraryWhite);
    });
}

SpritePtr EndButton(bool ja) {
    return cached(ja ? "end-ja" : "end-en", 440, 190, [ja](Painter& p) {
        Shape pill = roundRect(22, 18, 396, 136, 68);
        p.bubble(pill, hex(0x2EB872), 14, 8, kLibraryWhite);
        p.fill(polyline({{66, 84}, {92, 110}, {136, 60}}, 18), kLibraryWhite);
        p.text(ja ? "おしまい" : "FINISH", ja ? 64 : 66, 282, 84, kLibraryWhite, 6, hex(0x1B7A4B));
    });
}

SpritePtr SelectHeader(bool ja) {
    return cached(ja ? "header-ja" : "header-en", 700, 200, [ja](Painter& p) {
        Shape ribbon = roundRect(40, 30, 620, 130, 65);
        p.bubble(ribbon, hex(0xFF6FA8), 12, 8, kLibraryWhite);
        const std::string text = ja ? "あそびを えらんでね" : "Pick a game!";
        // The largest even size from the first down to 40 that fits 560. Widths grow with the
        // size, so start from the size the first width scales to and step from there: every
        // size measured opens a face, and a walk down from the top opened one for each.
        const int first = ja ? 74 : 80;
        auto fits = [&](int s) { return Painter::measure(text, s).x <= 560; };
        const float w = Painter::measure(text, first).x;
        int size = first;
        if (w > 560) {
            size = std::clamp(first - ((first - static_cast<int>(560.f * first / w)) + 1) / 2 * 2,
                              40, first);
            while (size > 40 && !fits(size)) size -= 2;
            while (size + 2 < first && fits(size + 2)) size += 2;
        }
        p.text(text, size, 350, 92, kLibraryWhite, 6, hex(0xC2306E));
    });
}

SpritePtr GameButton(const std::string& game) {
    return cached("button-" + game, 420, 420, [game](Painter& p) {
        const GameEntry* row = GameCatalog::find(game);
        Color base = hex(row ? row->tileColour : 0x888888);
        Shape card = roundRect(24, 20, 372, 360, 60);
        p.bubble(card, base, 16, 0);
        p.fill(roundRect(44, 40, 332, 320, 44), vertical(hex(0xFFFFFF), hex(0xFFF7E6), 40, 360));
        drawGamePicture(p, game, 54, 50, 312);
    });
}

void drawGamePicture(Painter& p, const std::string& game, float x, float y, float size) {
    if (const GameEntry* row = GameCatalog::find(game)) row->drawPicture(p, x, y, size);
}

// ---------------------------------------------------------------- layers

SpritePtr Curtain() {
    return cached("curtain", 16, 512, [](Painter& p) {
        p.fill(roundRect(-10, -10, 36, 532, 0), vertical(hex(0xFFD66B), hex(0xFF9EC4), 0, 512));
    });
}

SpritePtr CurtainDots() {
    const int tileW = static_cast<int>(kCurtainTile.x), tileH = static_cast<int>(kCurtainTile.y);
    // The final 0.5 is the painter's scale. The drawing keeps full tile coordinates, and cached
    // lowers the sprite's pixels per unit along with the scale.
    return cached(
        "curtain-dots", tileW, tileH,
        [](Painter& p) {
            // Three columns and six rows of the pattern, so the offset rows and the stars every
            // third place line up with the next tile; dots on an edge are drawn on both sides of
            // it.
            const unsigned dots[] = {0xFFFFFF, 0xFFF3B0, 0xFFC2DE};
            const float w = kCurtainTile.x, h = kCurtainTile.y;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 3; ++x) {
                    // Odd rows shift by half a column. For x = 2, y = 1 the centre is (550, 250)
                    // and the shape is a star of radius 52, reaching 602. That passes the 600
                    // spanned by three columns, so the copy one tile to the left supplies the
                    // missing tip.
                    float cx = x * 200.f + (y % 2) * 100.f + 50, cy = y * 190.f + 60;
                    for (float dy : {-h, 0.f, h})
                        for (float dx : {-w, 0.f, w}) {
                            if ((x + y) % 3 == 0)
                                p.fill(star(cx + dx, cy + dy, 52, 22, 5), Color{1, 1, 1, 0.75f});
                            else
                                p.fill(circle(cx + dx, cy + dy, 34),
                                       hex(dots[(x + 2 * y) % 3], 0.7f));
                        }
                }
        },
        0.5f);
}

// One string per letter, since a Japanese letter takes several bytes in UTF-8.
std::vector<std::string> LoadingWords(bool ja) {
    return ja ? std::vector<std::string>{"ち", "ょ", "っ", "と", "ま", "っ", "て", "ね"}
              : std::vector<std::string>{"L", "o", "a", "d", "i", "n", "g", "…"};
}

std::vector<SpritePtr> LoadingPieces(bool ja) {
    std::vector<SpritePtr> out;
    const unsigned colors[] = {0xFF5E5E, 0xFF9F1C, 0xF2C500, 0x2EB872,
                               0x2EC4B6, 0x3A86FF, 0xB15EFF, 0xFF66C4};
    auto words = LoadingWords(ja);
    for (size_t i = 0; i < words.size(); ++i) {
        std::string w = words[i];
        Color c = hex(colors[i % 8]);
        // The key uses the position, not the letter, because letters repeat: "っ" stands at 2 and 5
        // in different colours, and a key by letter would give both the same sprite.
        out.push_back(
            cached(std::string("loading-") + (ja ? "ja-" : "en-") + std::to_string(i), 130, 150,
                   [w, c](Painter& p) { p.text(w, 100, 65, 75, c, 9, engine::Color::white()); }));
    }
    return out;
}

}  // namespace Tamsel::Quillo14::art
