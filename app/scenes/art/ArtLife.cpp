#include "app/scenes/art/ArtLife.h"

#include <cmath>

#include "app/scenes/art/Painter.h"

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
        // Lids in the face's colour over the open eyes, with a closed-eye arc on each.
        const Color lid = hex(0xFFE3C4);
        p.fill(circle(268, 205, 19), lid);
        p.fill(circle(330, 200, 17), lid);
        const Color ink = hex(0x3B2A25);
        p.stroke(subtract(circle(268, 196, 15), roundRect(240, 160, 60, 36, 0)), 6, ink);
        p.stroke(subtract(circle(330, 191, 13), roundRect(305, 155, 50, 36, 0)), 6, ink);
    });
}

SpritePtr PointingHand() {
    return cached("pointing-hand", 200, 240, [](Painter& p) {
        const Color skin = hex(0xFFDDBE), rim = hex(0x8A5A44);
        // The raised index finger, the fist below it, the thumb across.
        Shape finger = roundRect(42, 8, 36, 120, 18);
        Shape fist = roundRect(30, 92, 140, 120, 46);
        Shape hand = unite(finger, fist);
        p.fill(offset(hand, 6, 10), Color{0, 0, 0, 0.2f}, 8);
        p.fill(grow(hand, 6), rim);
        p.fill(hand, vertical(hex(0xFFE9D6), skin, 0, 220));
        for (int k = 0; k < 3; ++k)
            p.stroke(polyline({{90.f + 26 * k, 112}, {90.f + 26 * k, 140}}, 1), 4,
                     Color{0.54f, 0.35f, 0.27f, 0.6f});
        p.fill(grow(roundRect(20, 140, 86, 40, 20), 5), rim);
        p.fill(roundRect(20, 140, 86, 40, 20), skin);
        p.fill(roundRect(48, 14, 22, 20, 9), Color{1, 1, 1, 0.55f});  // the nail
    });
}

}  // namespace Tamsel::Quillo14::art
