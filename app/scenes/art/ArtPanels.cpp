#include "app/scenes/art/ArtPanels.h"

#include <cmath>

#include "app/art/Painter.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;
using engine::Vec2;

const Color kArtPanelsWhite = Color::white();

// Gives a colour as six hex digits for use in a key: 0x2EB872 becomes "2EB872" and 0xFF becomes
// "0000FF". The mask keeps the result to six digits, so with its closing zero it needs seven of
// the eight bytes.
std::string hexKey(unsigned c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", c & 0xFFFFFFu);
    return buf;
}

// The white symbols of the round buttons, centred on (c, c) in a box of about 2r.
void drawSymbol(Painter& p, const std::string& s, float c, float r, Color base) {
    if (s == "gear") {
        p.fill(star(c, c, r, r * 0.78f, 8, 0), kArtPanelsWhite);
        p.fill(grow(star(c, c, r * 0.92f, r * 0.72f, 8, 0), 4), kArtPanelsWhite);
        p.fill(circle(c, c, r * 0.36f), base);
    } else if (s == "album") {
        p.fill(roundRect(c - r, c - r * 0.8f, 2 * r, 1.6f * r, r * 0.18f), kArtPanelsWhite);
        p.fill(circle(c - r * 0.45f, c - r * 0.35f, r * 0.2f), hex(0xFFD93D));
        p.fill(polygon({{c - r * 0.85f, c + r * 0.65f},
                        {c - r * 0.2f, c - r * 0.05f},
                        {c + r * 0.2f, c + r * 0.35f},
                        {c + r * 0.45f, c + r * 0.1f},
                        {c + r * 0.85f, c + r * 0.65f}}),
               hex(0x4CB944));
    } else if (s == "camera") {
        p.fill(roundRect(c - r, c - r * 0.6f, 2 * r, 1.45f * r, r * 0.25f), kArtPanelsWhite);
        p.fill(roundRect(c - r * 0.4f, c - r * 0.85f, r * 0.8f, r * 0.4f, r * 0.1f),
               kArtPanelsWhite);
        p.fill(circle(c, c + r * 0.1f, r * 0.45f), hex(0x5A3E36, 0.8f));
        p.fill(circle(c, c + r * 0.1f, r * 0.28f), hex(0x9ED8FF));
    } else if (s == "share" || s == "send") {
        // A speech bubble with three dots.
        p.fill(unite(roundRect(c - r, c - r * 0.75f, 2 * r, 1.3f * r, r * 0.5f),
                     polygon({{c - r * 0.5f, c + r * 0.4f},
                              {c - r * 0.7f, c + r * 0.95f},
                              {c, c + r * 0.45f}})),
               kArtPanelsWhite);
        for (int k = -1; k <= 1; ++k)
            p.fill(circle(c + k * r * 0.5f, c - r * 0.1f, r * 0.14f), hex(0x5A3E36, 0.7f));
    } else if (s == "apps") {
        const float cell = r * 0.8f, gap = r * 0.2f;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                p.fill(roundRect(c - cell - gap / 2 + x * (cell + gap),
                                 c - cell - gap / 2 + y * (cell + gap), cell, cell, cell * 0.3f),
                       kArtPanelsWhite);
    } else if (s == "close") {
        const float d = r * 0.62f;
        p.fill(polyline({{c - d, c - d}, {c + d, c + d}}, r * 0.32f), kArtPanelsWhite);
        p.fill(polyline({{c + d, c - d}, {c - d, c + d}}, r * 0.32f), kArtPanelsWhite);
    } else if (s == "left" || s == "right") {
        const float k = s == "left" ? -1.f : 1.f;
        p.fill(polygon({{c + k * r * 0.75f, c},
                        {c - k * r * 0.45f, c - r * 0.8f},
                        {c - k * r * 0.45f, c + r * 0.8f}}),
               kArtPanelsWhite);
    } else if (s == "note") {
        p.fill(ellipse(c - r * 0.45f, c + r * 0.55f, r * 0.34f, r * 0.26f), kArtPanelsWhite);
        p.fill(ellipse(c + r * 0.5f, c + r * 0.4f, r * 0.34f, r * 0.26f), kArtPanelsWhite);
        p.fill(roundRect(c - r * 0.2f, c - r * 0.75f, r * 0.16f, r * 1.3f, 3), kArtPanelsWhite);
        p.fill(roundRect(c + r * 0.75f, c - r * 0.9f, r * 0.16f, r * 1.3f, 3), kArtPanelsWhite);
        p.fill(polygon({{c - r * 0.2f, c - r * 0.75f},
                        {c + r * 0.91f, c - r * 0.9f},
                        {c + r * 0.91f, c - r * 0.55f},
                        {c - r * 0.2f, c - r * 0.4f}}),
               kArtPanelsWhite);
    } else if (s == "speaker") {
        p.fill(polygon({{c - r * 0.9f, c - r * 0.3f},
                        {c - r * 0.45f, c - r * 0.3f},
                        {c + r * 0.1f, c - r * 0.8f},
                        {c + r * 0.1f, c + r * 0.8f},
                        {c - r * 0.45f, c + r * 0.3f},
                        {c - r * 0.9f, c + r * 0.3f}}),
               kArtPanelsWhite);
        p.stroke(subtract(circle(c + r * 0.15f, c, r * 0.5f),
                          roundRect(c - r, c - r, r * 1.15f, 2 * r, 0)),
                 r * 0.13f, kArtPanelsWhite);
        p.stroke(subtract(circle(c + r * 0.15f, c, r * 0.85f),
                          roundRect(c - r, c - r, r * 1.15f, 2 * r, 0)),
                 r * 0.13f, kArtPanelsWhite);
    } else if (s == "info") {
        p.fill(circle(c, c - r * 0.6f, r * 0.18f), kArtPanelsWhite);
        p.fill(roundRect(c - r * 0.15f, c - r * 0.25f, r * 0.3f, r * 1.05f, r * 0.12f),
               kArtPanelsWhite);
    } else if (s == "copy") {
        p.fill(roundRect(c - r * 0.75f, c - r * 0.85f, r * 1.1f, r * 1.35f, r * 0.15f),
               hex(0xFFFFFF, 0.6f));
        p.fill(roundRect(c - r * 0.35f, c - r * 0.45f, r * 1.1f, r * 1.35f, r * 0.15f),
               kArtPanelsWhite);
    } else if (s == "friend") {
        p.fill(circle(c - r * 0.2f, c - r * 0.4f, r * 0.36f), kArtPanelsWhite);
        p.fill(ellipse(c - r * 0.2f, c + r * 0.55f, r * 0.65f, r * 0.45f), kArtPanelsWhite);
        p.fill(roundRect(c + r * 0.55f, c - r * 0.3f, r * 0.16f, r * 0.7f, 2), kArtPanelsWhite);
        p.fill(roundRect(c + r * 0.28f, c - r * 0.03f, r * 0.7f, r * 0.16f, 2), kArtPanelsWhite);
    } else if (s == "bird") {
        p.fill(ellipse(c, c + r * 0.1f, r * 0.7f, r * 0.5f), kArtPanelsWhite);
        p.fill(circle(c + r * 0.45f, c - r * 0.35f, r * 0.32f), kArtPanelsWhite);
        p.fill(polygon({{c + r * 0.7f, c - r * 0.45f},
                        {c + r, c - r * 0.3f},
                        {c + r * 0.7f, c - r * 0.2f}}),
               hex(0xFFC93D));
        p.fill(polygon({{c - r * 0.6f, c}, {c - r, c - r * 0.45f}, {c - r * 0.3f, c - r * 0.15f}}),
               kArtPanelsWhite);
    } else if (s == "facebook") {
        // A bold lower-case f, as the network's own mark has it.
        p.text("f", static_cast<int>(r * 2.3f), c + r * 0.08f, c + r * 0.12f, kArtPanelsWhite);
    } else if (s == "letter") {
        p.fill(roundRect(c - r, c - r * 0.65f, 2 * r, 1.3f * r, r * 0.15f), kArtPanelsWhite);
        p.stroke(
            polyline(
                {{c - r * 0.9f, c - r * 0.5f}, {c, c + r * 0.1f}, {c + r * 0.9f, c - r * 0.5f}}, 1),
            r * 0.1f, hex(0x5A3E36, 0.5f));
    }
}

}  // namespace

SpritePtr PanelFrame(int width, int height, unsigned accent) {
    const std::string key =
        "panel-" + std::to_string(width) + "x" + std::to_string(height) + "-" + hexKey(accent);
    return cached(
        key, width, height,
        [width, height, accent](Painter& p) {
            const float w = static_cast<float>(width), h = static_cast<float>(height);
            p.fill(offset(roundRect(24, 24, w - 48, h - 48, 70), 0, 14),
                   Color{0.2f, 0.15f, 0.3f, 0.3f}, 18);
            // The rim shows 24 units wide on every side of the cream card: 20 to 44 at the left,
            // 16 to 40 at the top, h - 52 to h - 28 at the bottom. The larger space below leaves
            // room for the shadow.
            p.fill(roundRect(20, 16, w - 40, h - 44, 72), hex(accent));
            p.fill(roundRect(44, 40, w - 88, h - 92, 54),
                   vertical(hex(0xFFFDF6), hex(0xFFF3DC), 40, h - 52));
            // A row of dots along the top, as on the game-select cards.
            for (float x = 110; x < w - 90; x += 70)
                p.fill(circle(x, 28, 7), Color{1, 1, 1, 0.55f});
        },
        0.5f);
}

SpritePtr PanelRibbon(int width, unsigned color) {
    return cached("ribbon-" + std::to_string(width) + "-" + hexKey(color), width, 150,
                  [width, color](Painter& p) {
                      p.bubble(roundRect(20, 18, static_cast<float>(width) - 40, 104, 52),
                               hex(color), 10, 7, kArtPanelsWhite);
                  });
}

SpritePtr RoundButton(const std::string& symbol, unsigned color) {
    return cached("round-" + symbol + "-" + hexKey(color), 200, 200, [symbol, color](Painter& p) {
        p.bubble(circle(100, 92, 82), hex(color), 12, 8, kArtPanelsWhite);
        drawSymbol(p, symbol, 100, 44, hex(color));
    });
}

SpritePtr PillButton(int width, int height, unsigned color) {
    const std::string key =
        "pill-" + std::to_string(width) + "x" + std::to_string(height) + "-" + hexKey(color);
    return cached(key, width, height, [width, height, color](Painter& p) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        p.bubble(roundRect(14, 10, w - 28, h - 30, (h - 30) / 2), hex(color), 12, 7,
                 kArtPanelsWhite);
    });
}

SpritePtr ToggleTrack(bool on) {
    return cached(on ? "toggle-on" : "toggle-off", 200, 110, [on](Painter& p) {
        Shape track = roundRect(8, 8, 184, 90, 45);
        p.fill(offset(track, 0, 5), Color{0.2f, 0.15f, 0.3f, 0.25f}, 6);
        p.fill(track, on ? vertical(hex(0x5EDB8A), hex(0x2EB872), 8, 98)
                         : vertical(hex(0xD9D4CF), hex(0xBDB5AE), 8, 98));
        p.stroke(track, 6, kArtPanelsWhite);
    });
}

SpritePtr ToggleKnob() {
    return cached("toggle-knob", 100, 100, [](Painter& p) {
        p.fill(circle(50, 54, 42), Color{0.2f, 0.15f, 0.3f, 0.3f}, 6);
        p.fill(circle(50, 48, 42), vertical(kArtPanelsWhite, hex(0xF1ECE6), 6, 90));
        p.stroke(circle(50, 48, 42), 3, hex(0xE0D8CF));
    });
}

SpritePtr LabelTag(int width, int height) {
    const std::string key = "tag-" + std::to_string(width) + "x" + std::to_string(height);
    return cached(key, width, height, [width, height](Painter& p) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        p.fill(roundRect(4, 4, w - 8, h - 8, (h - 8) / 2), Color{1, 1, 1, 0.82f}, 3);
    });
}

SpritePtr PhotoMat() {
    return cached(
        "photo-mat", 660, 1140,
        [](Painter& p) {
            p.fill(offset(roundRect(12, 12, 636, 1116, 30), 0, 8), Color{0.2f, 0.15f, 0.3f, 0.25f},
                   10);
            p.fill(roundRect(12, 10, 636, 1116, 30), kArtPanelsWhite);
            p.fill(roundRect(33, 42, 594, 1056, 8), hex(0xEDE6DC));
            // A little camera waits where the picture goes.
            const float cx = 330, cy = 570, r = 60;
            const Color ink = hex(0xCFC4B6);
            p.fill(roundRect(cx - r, cy - r * 0.6f, 2 * r, 1.45f * r, r * 0.25f), ink);
            p.fill(roundRect(cx - r * 0.4f, cy - r * 0.85f, r * 0.8f, r * 0.4f, r * 0.1f), ink);
            p.fill(circle(cx, cy + r * 0.1f, r * 0.45f), hex(0xEDE6DC));
            p.fill(circle(cx, cy + r * 0.1f, r * 0.28f), ink);
        },
        0.5f);
}

}  // namespace Tamsel::Quillo14::art
