#include "tools/pictures/StorePictures.h"

#include <algorithm>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"

using namespace Tamsel::Quillo14::art;

engine::Image StorePictures::Icon(int pixels) {
    // A square window of the mascot's drawing around the hedgehog, sampled at the icon's size.
    constexpr float kWindow = 460, kLeft = -10, kTop = -30;
    Painter p(static_cast<int>(kWindow), static_cast<int>(kWindow), pixels / kWindow,
              {kLeft, kTop});
    const float inset = kWindow * 0.03f, side = kWindow - 2 * inset;
    const Shape tile = roundRect(kLeft + inset, kTop + inset, side, side, side * 0.22f);
    p.fill(offset(tile, 0, 6), hex(0x1E3A5F, 0.25f), 6);
    p.fill(tile, vertical(hex(0x7CCBFF), hex(0xD9F2FF), kTop, kTop + kWindow * 0.75f));
    // A hill the mascot stands on, kept inside the tile.
    p.fill(subtract(ellipse(220, 470, 330, 150), subtract(grow(tile, 40), tile)), hex(0x7ED957));
    p.fill(circle(kLeft + kWindow * 0.82f, kTop + kWindow * 0.2f, 34), hex(0xFFD23F));
    drawMascot(p);
    return p.image();
}

std::optional<engine::Image> StorePictures::Screenshot(const engine::Image& capture, int width) {
    if (width <= 0 || capture.width() < width) return std::nullopt;
    const int f = std::max(1, capture.width() / width);
    const int w = capture.width() / f, h = capture.height() / f;
    engine::Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const engine::Rgba8 c = capture.pixel(x * f + dx, y * f + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            const unsigned n = static_cast<unsigned>(f * f);
            out.setPixel(x, y,
                         {static_cast<uint8_t>((sum[0] + n / 2) / n),
                          static_cast<uint8_t>((sum[1] + n / 2) / n),
                          static_cast<uint8_t>((sum[2] + n / 2) / n),
                          static_cast<uint8_t>((sum[3] + n / 2) / n)});
        }
    return out;
}
