// The first page of the sticker game's pictures: a house, a park, the sea, a birthday cake.
#include <cmath>
#include <tuple>

#include "app/games/art/Game0301Pictures.h"

namespace Tamsel::Quillo14 {

namespace {

using art::DesignFrame;
using art::hex;
using art::Painter;
using engine::Color;

const Color kDay0301Ink = hex(0x5A3E36);

// Covers the whole square, so it has to come first. The gradient is finished at `until`, where the
// callers start the ground or the sea.
void Sky(Painter& p, const DesignFrame& f, unsigned top, unsigned bottom, float until) {
    p.fill(f.rect(0, 0, 1000, 1000), f.vertical(hex(top), hex(bottom), 0, until));
}

void Day0301Cloud(Painter& p, const DesignFrame& f, float x, float y, float s) {
    art::Shape c = art::unite(f.circle(x, y, s), f.circle(x + s * 0.9f, y + s * 0.25f, s * 0.72f));
    c = art::unite(c, f.circle(x - s * 0.9f, y + s * 0.3f, s * 0.66f));
    c = art::unite(c, f.rect(x - s * 1.5f, y + s * 0.1f, s * 3.1f, s * 0.75f, s * 0.37f));
    p.fill(c, Color{1, 1, 1, 0.95f}, 2);
}

// The hill on the left rises 60 above `y`, as its middle lies at y + 30 with a half-height of 90;
// the flat part starts at y + 30.
void Ground(Painter& p, const DesignFrame& f, float y, unsigned top, unsigned bottom) {
    p.fill(art::unite(f.ellipse(250, y + 30, 520, 90), f.rect(-20, y + 30, 1040, 1000)),
           f.vertical(hex(top), hex(bottom), y, 1000));
}

// `y` is the top of the trunk, not its foot: with y = 520 and s = 120 the trunk runs from 520 to
// 700. The crown is painted after it and hides its upper part.
void Tree(Painter& p, const DesignFrame& f, float x, float y, float s) {
    p.fill(f.rect(x - s * 0.16f, y, s * 0.32f, s * 1.5f, s * 0.1f), hex(0x9B5E35));
    art::Shape crown = art::unite(f.circle(x, y - s * 0.2f, s * 0.75f),
                                  art::unite(f.circle(x - s * 0.6f, y + s * 0.15f, s * 0.5f),
                                             f.circle(x + s * 0.6f, y + s * 0.15f, s * 0.5f)));
    // This darker copy, moved down, stays visible as a thin band of shade under the crown.
    p.fill(art::offset(crown, 0, f.L(s * 0.06f)), hex(0x2E9E4A));
    p.fill(crown, f.radial(hex(0x8EE06A), hex(0x45B94F), x - s * 0.3f, y - s * 0.6f, s * 1.3f));
}

// The blossom's middle is at (x, y) and the stem reaches 40 below it. Five petals sit 72 degrees
// apart, 13 from the middle; with a radius of 11 they overlap, and the yellow disc goes on last to
// cover where they meet.
void Flower(Painter& p, const DesignFrame& f, float x, float y, unsigned petals) {
    p.fill(f.rect(x - 3, y, 6, 40, 3), hex(0x3E9E45));
    for (int k = 0; k < 5; ++k) {
        const float a = 6.2831853f * k / 5;
        p.fill(f.circle(x + std::cos(a) * 13, y + std::sin(a) * 13, 11), hex(petals));
    }
    p.fill(f.circle(x, y, 9), hex(0xFFC23A));
}

}  // namespace

void Game0301Pictures::DrawHouse(Painter& p, const DesignFrame& f) {
    Sky(p, f, 0x7CCBFF, 0xDFF5FF, 620);
    Day0301Cloud(p, f, 420, 130, 44);
    Day0301Cloud(p, f, 780, 220, 34);
    Ground(p, f, 620, 0x8EDB6E, 0x56B84A);
    // The house: walls, a red roof with a chimney, a door and two windows.
    p.fill(f.rect(610, 250, 50, 120, 6), hex(0xB9503F));
    p.fill(f.rect(300, 420, 400, 350, 14), hex(0xFFF1D6));
    p.fill(f.rect(300, 740, 400, 30, 8), hex(0xE9D2AE));
    art::Shape roof = f.polygon({{250, 440}, {500, 240}, {750, 440}});
    p.fill(art::offset(art::grow(roof, f.L(10)), 0, f.L(8)), hex(0xA93A3A));
    p.fill(art::grow(roof, f.L(10)), hex(0xE8505B));
    p.fill(f.rect(452, 600, 96, 170, 40), hex(0x9B5E35));
    p.fill(f.circle(528, 690, 8), hex(0xFFD23F));
    for (float x : {340.f, 580.f}) {
        p.fill(f.rect(x, 500, 80, 80, 10), hex(0x9B5E35));
        p.fill(f.rect(x + 8, 508, 64, 64, 6), f.vertical(hex(0xCDEBFF), hex(0x8FD0FF), 508, 572));
        p.fill(f.rect(x + 37, 508, 6, 64), hex(0x9B5E35));
    }
    Tree(p, f, 860, 520, 120);
    // A path to the door and a few flowers along it.
    p.fill(f.polygon({{455, 770}, {545, 770}, {600, 1000}, {400, 1000}}), hex(0xF3D9A4));
    for (auto [x, y, c] : {std::tuple{80.f, 700.f, 0xFF6FA8u},
                           {330.f, 930.f, 0xFFFFFFu},
                           {790.f, 720.f, 0xB9A2FFu},
                           {920.f, 930.f, 0xFF6FA8u}})
        Flower(p, f, x, y, c);
}

void Game0301Pictures::DrawPark(Painter& p, const DesignFrame& f) {
    Sky(p, f, 0x86D3FF, 0xE8F8FF, 560);
    Day0301Cloud(p, f, 330, 110, 40);
    Ground(p, f, 560, 0x9BE07A, 0x4FAE45);
    Tree(p, f, 480, 330, 130);
    // A slide: a ladder on the left, a yellow slope down to the right.
    for (float x : {140.f, 230.f}) p.fill(f.rect(x, 470, 14, 330, 7), hex(0x3A86FF));
    for (int k = 0; k < 6; ++k) p.fill(f.rect(140, 510 + k * 52.f, 104, 10, 5), hex(0x3A86FF));
    p.fill(f.rect(130, 455, 130, 26, 10), hex(0xFF5E5E));
    p.fill(f.line({{250, 470}, {330, 560}, {400, 760}, {440, 800}}, 34), hex(0xFFC23A));
    // A swing: a red frame, two ropes and the seat.
    p.fill(f.line({{580, 820}, {640, 520}, {800, 520}, {860, 820}}, 18), hex(0xE8505B));
    for (float x : {670.f, 770.f}) p.fill(f.rect(x, 520, 5, 190), hex(0x7A5A40));
    p.fill(f.rect(650, 708, 140, 22, 8), hex(0x9B5E35));
    // A pond with a duck's ripple, a sand path.
    p.fill(f.ellipse(250, 880, 190, 70), f.vertical(hex(0x7FD4FF), hex(0x3AA0E8), 810, 950));
    p.fill(f.ellipse(230, 860, 110, 20), Color{1, 1, 1, 0.35f});
    p.fill(f.polygon({{600, 1000}, {700, 840}, {760, 840}, {780, 1000}}), hex(0xF3D9A4));
    Flower(p, f, 900, 900, 0xFF6FA8);
    Flower(p, f, 480, 940, 0xFFFFFF);
}

void Game0301Pictures::DrawSea(Painter& p, const DesignFrame& f) {
    Sky(p, f, 0x6EC6FF, 0xE6F7FF, 450);
    Day0301Cloud(p, f, 300, 150, 46);
    // The sea with rolling waves, darker toward the bottom.
    p.fill(f.rect(0, 450, 1000, 360), f.vertical(hex(0x4FC3F7), hex(0x1E88E5), 450, 800));
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 7; ++k)
            p.fill(f.ellipse(80 + k * 150.f + row * 60.f, 520 + row * 90.f, 40, 8),
                   Color{1, 1, 1, 0.4f});
    // A little sail boat.
    p.fill(f.polygon({{300, 470}, {520, 470}, {480, 520}, {340, 520}}), hex(0xE8505B));
    p.fill(f.rect(405, 300, 10, 170), hex(0x7A5A40));
    p.fill(f.polygon({{420, 300}, {420, 455}, {510, 455}}), hex(0xFFFFFF));
    p.fill(f.polygon({{400, 330}, {400, 455}, {330, 455}}), hex(0xFFE066));
    // The beach: sand, a sand castle and a bucket.
    p.fill(art::unite(f.ellipse(500, 800, 640, 60), f.rect(-20, 800, 1040, 220)),
           f.vertical(hex(0xFFE7B0), hex(0xF2C97C), 760, 1000));
    p.fill(f.rect(200, 800, 170, 110, 8), hex(0xE9B865));
    for (float x : {200.f, 262.f, 324.f}) p.fill(f.rect(x, 770, 46, 40, 6), hex(0xE9B865));
    p.fill(f.rect(262, 850, 46, 60, 23), hex(0xC9964A));
    p.fill(f.polygon({{480, 860}, {560, 860}, {548, 950}, {492, 950}}), hex(0x3A86FF));
    p.fill(f.line({{480, 862}, {520, 810}, {560, 862}}, 6), hex(0x2D5FB8));
}

void Game0301Pictures::DrawCake(Painter& p, const DesignFrame& f) {
    // A party wall with bunting, a table, and a two-layer cake waiting for its candles.
    p.fill(f.rect(0, 0, 1000, 1000), f.vertical(hex(0xFFE3EE), hex(0xFFC9DD), 0, 780));
    for (int k = 0; k < 10; ++k) {
        const float x = k * 100.f + 50;
        const unsigned c[] = {0xFF5E5E, 0xFFC23A, 0x2EB872, 0x3A86FF, 0xB15EFF};
        p.fill(f.polygon({{x - 40, 60}, {x + 40, 60}, {x, 130}}), hex(c[k % 5]));
    }
    p.fill(f.line({{0, 58}, {1000, 58}}, 6), hex(0xB15EFF));
    for (int k = 0; k < 14; ++k)
        p.fill(f.circle(70 + k * 66.f, 300 + (k % 3) * 140.f, 6), Color{1, 1, 1, 0.6f});
    p.fill(f.rect(-20, 780, 1040, 260), f.vertical(hex(0xC98B55), hex(0xA86B32), 780, 1000));
    p.fill(f.rect(-20, 770, 1040, 30, 10), hex(0xE0A46C));
    p.fill(f.ellipse(500, 800, 330, 40), hex(0xFFFFFF));
    // Bottom layer: cream with strawberries around it.
    p.fill(f.rect(220, 560, 560, 230, 30), hex(0xFFF6E8));
    p.fill(f.rect(220, 640, 560, 60), hex(0xFF9EC4));
    for (int k = 0; k < 7; ++k) {
        const float x = 260 + k * 80.f;
        p.fill(f.heart(x, 585, 46), hex(0xF0433A));
        p.fill(f.circle(x, 566, 7), hex(0x3E9E45));
    }
    // Top layer with drips of chocolate.
    p.fill(f.rect(320, 390, 360, 180, 26), hex(0xFFF6E8));
    p.fill(f.rect(320, 390, 360, 50, 24), hex(0x8B5A3C));
    for (int k = 0; k < 6; ++k) p.fill(f.rect(345 + k * 58.f, 420, 30, 48, 15), hex(0x8B5A3C));
    // Two striped candles waiting for their flames.
    for (float x : {400.f, 600.f}) {
        p.fill(f.rect(x - 16, 300, 32, 96, 10), hex(0xFFFFFF));
        for (int k = 0; k < 3; ++k)
            p.fill(f.rect(x - 16, 312 + k * 30.f, 32, 12, 4), hex(0x3A86FF));
        p.fill(f.rect(x - 2, 284, 4, 20, 2), kDay0301Ink);
    }
    // Balloons on strings in the upper corners' air.
    for (float x : {150.f, 850.f})
        p.fill(f.line({{x, 290}, {x + 20, 420}, {x - 10, 560}}, 4), hex(0x8A8A9A));
}

}  // namespace Tamsel::Quillo14
