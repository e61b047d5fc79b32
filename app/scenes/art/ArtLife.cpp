#include "app/scenes/art/ArtLife.h"

#include <array>
#include <cmath>

#include "app/art/Painter.h"

namespace Tamsel::Quillo14::art {

using engine::Color;

SpritePtr LoadingMark() {
    return cached("loading-mark", 160, 160, [](Painter& p) {
        const unsigned colors[] = {0xFF5E5E, 0xFF9F1C, 0xFFD93D, 0x2EC4B6,
                                   0x3A86FF, 0xB15EFF, 0xFF66C4, 0xFF8FA3};
        for (int i = 0; i < 8; ++i) {
            // Clockwise from the top, each dot a little smaller and fainter than the one before.
            const float a = (-90.f + 45.f * i) * engine::kDeg2Rad;
            const float r = 17.f - 1.3f * i;
            p.fill(circle(80 + 56 * std::cos(a), 80 + 56 * std::sin(a), r),
                   hex(colors[i], 1.f - 0.08f * i));
        }
    });
}

SpritePtr MascotBlink() {
    return cached("mascot-blink", 440, 380, [](Painter& p) {
        // Lids in the face's own gradient over the open eyes, each with a closed-eye curve.
        const Paint lid = vertical(hex(0xFFE8CC), hex(0xF6CFA2), 135, 345);
        p.fill(circle(268, 205, 20), lid);
        p.fill(circle(330, 200, 18), lid);
        const Color ink = hex(0x3B2A25);
        for (auto [x, y, r] : {std::array<float, 3>{268, 200, 15}, {330, 195, 13}}) {
            const Shape ring{[d = circle(x, y, r).distance](float px, float py) {
                                 return std::abs(d(px, py)) - 3.5f;
                             },
                             {x - r - 4, y - r - 4, 2 * r + 8, 2 * r + 8}};
            // Only its lower half: a smiling closed eye.
            p.fill(Shape{[d = ring.distance, y = y](float px, float py) {
                             return std::max(d(px, py), y + 2 - py);
                         },
                         ring.bounds},
                   ink);
        }
    });
}

}  // namespace Tamsel::Quillo14::art
