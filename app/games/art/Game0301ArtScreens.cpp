// The sticker game's world and control art: table, picture frame, pallet tray and window,
// buttons, the selector's heading, backdrop, picture-button frame and page dots.
#include <cmath>
#include <string>

#include "app/art/Painter.h"
#include "app/games/art/Game0301Art.h"
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14 {

namespace {

using art::hex;
using art::Painter;
using engine::Color;
using engine::Vec2;

const Color kScreens0301White = Color::white();

// Rounds up, so part of a pixel still gets a whole one: 2.345 units at 100 a unit give 234.5,
// hence 235 pixels.
int Px(float units, float ppu) {
    return static_cast<int>(std::ceil(units * ppu));
}

// Writes the size in hundredths of a unit for use in a cache key: 2.5 by 7 units become "250x700".
std::string SizeKey(Vec2 size) {
    return std::to_string(static_cast<int>(size.x * 100)) + "x" +
           std::to_string(static_cast<int>(size.y * 100));
}

}  // namespace

std::shared_ptr<engine::Sprite> Game0301Art::Table() {
    // Smooth wood, painted at a quarter of the design's pixels and drawn back up.
    return art::cached(
        "game0301-table", 1800, 2800,
        [](Painter& p) {
            p.fill(art::roundRect(-10, -10, 1820, 2820, 0),
                   art::vertical(hex(0xF7D9A8), hex(0xE3B57A), 0, 2800));
            for (int k = 0; k < 14; ++k)
                p.fill(art::roundRect(-10, 200.f * k - 3, 1820, 6, 3),
                       Color{0.6f, 0.38f, 0.15f, 0.18f});
            for (int k = 0; k < 30; ++k)
                p.fill(
                    art::ellipse(std::fmod(331.f * k, 1800.f), std::fmod(577.f * k, 2800.f), 60, 8),
                    Color{0.6f, 0.38f, 0.15f, 0.1f}, 4);
        },
        0.25f);
}

std::shared_ptr<engine::Sprite> Game0301Art::PictureFrame() {
    // The picture's 1000 × 1000 lies in the middle of a 1080 × 1080 frame; only the rim is drawn.
    return art::cached("game0301-frame", 1080, 1080, [](Painter& p) {
        art::Shape outer = art::roundRect(8, 8, 1064, 1064, 44);
        art::Shape hole = art::roundRect(40, 40, 1000, 1000, 12);
        // The shadow is a ring too, so the middle stays clear; moved down 10, it also darkens the
        // first 10 pixels below the hole's top edge.
        p.fill(art::offset(art::subtract(outer, hole), 0, 10), Color{0.3f, 0.18f, 0.05f, 0.3f}, 8);
        p.fill(art::subtract(outer, hole), art::vertical(hex(0xFF9B6A), hex(0xE8704A), 8, 1072));
        p.stroke(art::roundRect(22, 22, 1036, 1036, 34), 4, Color{1, 1, 1, 0.55f});
    });
}

std::shared_ptr<engine::Sprite> Game0301Art::Tray(Vec2 size) {
    const int w = Px(size.x, pixelsPerUnit), h = Px(size.y, pixelsPerUnit);
    return art::cached("game0301-tray-" + SizeKey(size), w, h, [w, h](Painter& p) {
        art::Shape tray = art::roundRect(6, 6, w - 12.f, h - 18.f, 60);
        p.fill(art::offset(tray, 0, 8), Color{0.2f, 0.15f, 0.3f, 0.3f}, 6);
        // Coloured, so the stickers' white edges show on it.
        p.fill(tray, art::vertical(hex(0xBFE6FF), hex(0x8FD0F5), 6, h - 12.f));
        p.stroke(tray, 6, kScreens0301White);
    });
}

std::shared_ptr<engine::Sprite> Game0301Art::WindowMask(Vec2 size) {
    const int w = Px(size.x, pixelsPerUnit), h = Px(size.y, pixelsPerUnit);
    return art::cached("game0301-window-" + SizeKey(size), w, h, [w, h](Painter& p) {
        p.fill(art::roundRect(0, 0, static_cast<float>(w), static_cast<float>(h), 50),
               kScreens0301White);
    });
}

std::shared_ptr<engine::Sprite> Game0301Art::ArrowButton(bool right) {
    return art::cached(
        right ? "game0301-arrow-r" : "game0301-arrow-l", 200, 200, [right](Painter& p) {
            p.bubble(art::circle(100, 92, 80), hex(0xFF9F1C), 12, 8, kScreens0301White);
            const float d = right ? 1.f : -1.f;
            p.fill(
                art::grow(
                    art::polygon({{100 + d * 40, 92}, {100 - d * 26, 48}, {100 - d * 26, 136}}), 6),
                kScreens0301White);
        });
}

std::shared_ptr<engine::Sprite> Game0301Art::PicturesButton() {
    // Back to the pictures: a button with four small framed pictures on it.
    return art::cached("game0301-pictures", 220, 200, [](Painter& p) {
        p.bubble(art::roundRect(14, 12, 192, 168, 50), hex(0xFF5E7E), 12, 8, kScreens0301White);
        const unsigned colors[] = {0x8FD3FF, 0xFFE066, 0x9BE07A, 0xFFB5E0};
        for (int k = 0; k < 4; ++k) {
            const float x = 52 + (k % 2) * 64.f, y = 38 + (k / 2) * 60.f;
            p.fill(art::roundRect(x, y, 52, 48, 10), kScreens0301White);
            p.fill(art::roundRect(x + 6, y + 6, 40, 36, 6), hex(colors[k]));
        }
    });
}

std::shared_ptr<engine::Sprite> Game0301Art::SelectorHeader(bool japanese) {
    return art::cached(
        japanese ? "game0301-header-ja" : "game0301-header-en", 900, 200, [japanese](Painter& p) {
            // A flat ribbon with folded tails, not a raised pill: a heading, not a button.
            const Color tail = hex(0x1FA396), fold = hex(0x16897E);
            p.fill(art::polygon({{20, 62}, {150, 62}, {150, 172}, {20, 172}, {62, 117}}), tail);
            p.fill(art::polygon({{880, 62}, {750, 62}, {750, 172}, {880, 172}, {838, 117}}), tail);
            p.fill(art::polygon({{110, 142}, {150, 172}, {150, 142}}), fold);
            p.fill(art::polygon({{790, 142}, {750, 172}, {750, 142}}), fold);
            p.fill(art::roundRect(110, 32, 680, 112, 14), hex(0x2EC4B6));
            p.fill(art::roundRect(110, 32, 680, 10, 5), Color{1, 1, 1, 0.35f});
            p.text(japanese ? "えを えらんでね" : "Pick a picture!", japanese ? 74 : 78, 450, 92,
                   kScreens0301White, 6, hex(0x16897E));
        });
}

std::shared_ptr<engine::Sprite> Game0301Art::SelectorBackdrop() {
    return art::cached(
        "game0301-selector-backdrop", 540, 960,
        [](Painter& p) {
            p.fill(art::roundRect(-10, -10, 560, 980, 0),
                   art::vertical(hex(0xFFF4D6), hex(0xFFD9E8), 0, 960));
            // Squaring k makes the steps across uneven, so the dots don't fall into slanting rows:
            // k = 3 gives 873, wrapped to x = 333, at y = 519.
            for (int k = 0; k < 24; ++k)
                p.fill(art::circle(std::fmod(97.f * k * k, 540.f), std::fmod(173.f * k, 960.f), 9),
                       Color{1, 1, 1, 0.6f});
        },
        0.5f);
}

std::shared_ptr<engine::Sprite> Game0301Art::PictureButtonFrame() {
    // A white card with a rounded window where the picture shows; drawn over the picture.
    return art::cached("game0301-button-frame", 440, 440, [](Painter& p) {
        art::Shape card = art::roundRect(8, 8, 424, 424, 40);
        art::Shape window = art::roundRect(30, 30, 380, 380, 24);
        p.fill(art::offset(art::subtract(card, window), 0, 8), Color{0.3f, 0.2f, 0.3f, 0.3f}, 6);
        p.fill(art::subtract(card, window), kScreens0301White);
        p.stroke(window, 3, hex(0xE0C8D8));
    });
}

std::shared_ptr<engine::Sprite> Game0301Art::PageDots(int page) {
    return art::cached("game0301-dots-" + std::to_string(page), 160, 40, [page](Painter& p) {
        // A page other than 1 or 2 lights neither dot.
        for (int k = 1; k <= 2; ++k)
            p.fill(art::circle(k == 1 ? 50.f : 110.f, 20, 15),
                   k == page ? hex(0xFF5E7E) : Color{0.5f, 0.4f, 0.5f, 0.3f});
    });
}

}  // namespace Tamsel::Quillo14
