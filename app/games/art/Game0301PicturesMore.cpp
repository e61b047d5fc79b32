// The second page of the sticker game's pictures: a farm, a snowy day, a town, a night camp.
#include <cmath>

#include "app/games/art/Game0301Pictures.h"

namespace Tamsel::Quillo14 {

namespace {

using art::DesignFrame;
using art::hex;
using art::Painter;
using engine::Color;

void Fill(Painter& p, const DesignFrame& f, unsigned top, unsigned bottom, float until) {
    p.fill(f.rect(0, 0, 1000, 1000), f.vertical(hex(top), hex(bottom), 0, until));
}

void Pine(Painter& p, const DesignFrame& f, float x, float y, float s, unsigned green, bool snow) {
    p.fill(f.rect(x - s * 0.1f, y + s * 0.9f, s * 0.2f, s * 0.35f), hex(0x8B5A3C));
    for (int k = 0; k < 3; ++k) {
        const float top = y + k * s * 0.32f - s * 0.2f, w = s * (0.38f + 0.16f * k);
        art::Shape layer =
            f.polygon({{x, top}, {x + w, top + s * 0.55f}, {x - w, top + s * 0.55f}});
        p.fill(layer, hex(green));
        if (snow) p.fill(art::subtract(layer, art::offset(layer, 0, f.L(s * 0.1f))), hex(0xFFFFFF));
    }
}

}  // namespace

void Game0301Pictures::DrawFarm(Painter& p, const DesignFrame& f) {
    Fill(p, f, 0x8FD8FF, 0xF0FAFF, 520);
    p.fill(f.ellipse(250, 560, 420, 120), hex(0xA6E07E));
    p.fill(f.ellipse(800, 580, 380, 110), hex(0x8FD46C));
    p.fill(f.rect(-20, 600, 1040, 420), f.vertical(hex(0x8EDB6E), hex(0x4FAE45), 600, 1000));
    // Rows of a field on the left.
    for (int k = 0; k < 4; ++k)
        p.fill(f.rect(40, 700 + k * 70.f, 380, 22, 11), Color{0.45f, 0.3f, 0.15f, 0.35f});
    // The red barn with white trim, a hay door and big doors.
    p.fill(f.rect(590, 420, 320, 320, 8), hex(0xD6453D));
    p.fill(f.polygon({{570, 440}, {750, 300}, {930, 440}}), hex(0xA9322D));
    p.fill(f.rect(700, 380, 100, 70, 8), hex(0xFFF1D6));
    p.fill(f.rect(660, 560, 180, 180, 6), hex(0xFFF1D6));
    p.fill(f.rect(672, 572, 76, 168), hex(0xB9382F));
    p.fill(f.rect(752, 572, 76, 168), hex(0xB9382F));
    p.fill(f.line({{672, 572}, {748, 740}}, 10), hex(0xFFF1D6));
    p.fill(f.line({{828, 572}, {752, 740}}, 10), hex(0xFFF1D6));
    // A wooden fence along the front.
    for (int k = 0; k < 11; ++k) p.fill(f.rect(20 + k * 96.f, 880, 26, 110, 8), hex(0xF3D9A4));
    p.fill(f.rect(0, 905, 1000, 18, 8), hex(0xE4C48A));
    p.fill(f.rect(0, 950, 1000, 18, 8), hex(0xE4C48A));
    // The sun rises behind the hill.
    p.fill(f.circle(470, 470, 60), hex(0xFFD54A));
    p.fill(f.ellipse(400, 540, 200, 60), hex(0xA6E07E));
}

void Game0301Pictures::DrawSnow(Painter& p, const DesignFrame& f) {
    Fill(p, f, 0xA9DBFF, 0xEAF6FF, 640);
    for (int k = 0; k < 30; ++k)
        p.fill(f.circle(std::fmod(97.f * k * k + 31.f * k, 1000.f), std::fmod(53.f * k, 620.f), 7),
               Color{1, 1, 1, 0.85f});
    p.fill(art::unite(f.ellipse(300, 660, 520, 80), f.rect(-20, 660, 1040, 400)),
           f.vertical(hex(0xFFFFFF), hex(0xDCEBF7), 620, 1000));
    Pine(p, f, 110, 420, 240, 0x2E8B57, true);
    Pine(p, f, 900, 440, 220, 0x3A9E62, true);
    // The snowman: three balls, coal buttons and eyes, a carrot nose, a scarf; the hat is the
    // child's to add.
    p.fill(f.ellipse(500, 910, 170, 28), Color{0.5f, 0.6f, 0.75f, 0.3f}, 8);
    p.fill(f.circle(500, 780, 150), f.radial(hex(0xFFFFFF), hex(0xD6E6F5), 460, 720, 200));
    p.fill(f.circle(500, 560, 110), f.radial(hex(0xFFFFFF), hex(0xD6E6F5), 470, 520, 150));
    p.fill(f.circle(500, 390, 82), f.radial(hex(0xFFFFFF), hex(0xD6E6F5), 475, 360, 110));
    for (float y : {530.f, 590.f, 740.f}) p.fill(f.circle(500, y, 12), hex(0x3B3B4A));
    for (float x : {470.f, 530.f}) p.fill(f.circle(x, 375, 10), hex(0x3B3B4A));
    p.fill(f.polygon({{500, 395}, {500, 420}, {570, 412}}), hex(0xFF8C2B));
    p.fill(f.rect(410, 455, 180, 34, 17), hex(0xE8505B));
    p.fill(f.rect(540, 470, 34, 90, 14), hex(0xE8505B));
    p.fill(f.line({{410, 560}, {300, 470}}, 10), hex(0x8B5A3C));
    p.fill(f.line({{590, 560}, {700, 480}}, 10), hex(0x8B5A3C));
}

void Game0301Pictures::DrawTown(Painter& p, const DesignFrame& f) {
    Fill(p, f, 0x8ED3FF, 0xEAF8FF, 600);
    // A row of houses and shops of many colours, with windows.
    const unsigned walls[] = {0xFFB5A7, 0xFFE08A, 0xA8E6CF, 0xB5C7FF, 0xFFC8E8};
    const float heights[] = {340, 420, 300, 460, 360};
    for (int k = 0; k < 5; ++k) {
        const float x = k * 200.f, top = 600 - heights[k];
        p.fill(f.rect(x + 6, top, 188, heights[k] + 20, 10), hex(walls[k]));
        p.fill(f.rect(x, top - 14, 200, 26, 10), art::mix(hex(walls[k]), Color::black(), 0.2f));
        for (float wy = top + 40; wy < 540; wy += 90)
            for (float wx : {x + 36, x + 116}) p.fill(f.rect(wx, wy, 48, 56, 8), hex(0xFFFFFF));
    }
    // Pavement, the road with its middle line, and a kerb.
    p.fill(f.rect(0, 600, 1000, 80), hex(0xD9D4CC));
    p.fill(f.rect(0, 680, 1000, 200), hex(0x6B6F7A));
    for (int k = 0; k < 6; ++k) p.fill(f.rect(30 + k * 180.f, 775, 110, 12, 6), hex(0xFFFFFF));
    p.fill(f.rect(0, 880, 1000, 120), hex(0xD9D4CC));
    // A yellow bus with its windows waiting for passengers.
    p.fill(f.rect(250, 540, 500, 230, 40), hex(0xFFC23A));
    p.fill(f.rect(250, 700, 500, 40), hex(0xF09A1A));
    for (float x : {300.f, 510.f}) p.fill(f.rect(x, 570, 120, 110, 14), hex(0xCDEBFF));
    p.fill(f.rect(650, 570, 70, 170, 10), hex(0x8FD0FF));
    for (float x : {340.f, 660.f}) {
        p.fill(f.circle(x, 775, 48), hex(0x3B3B4A));
        p.fill(f.circle(x, 775, 20), hex(0xC8C8D0));
    }
    p.fill(f.circle(742, 720, 14), hex(0xFFF3A0));
}

void Game0301Pictures::DrawNight(Painter& p, const DesignFrame& f) {
    Fill(p, f, 0x1B2459, 0x4A3F8F, 700);
    for (int k = 0; k < 40; ++k)
        p.fill(f.circle(std::fmod(137.f * k + 71.f * k * k, 1000.f), std::fmod(89.f * k, 640.f), 3),
               Color{1, 1, 0.85f, 0.8f});
    // A round moon with a soft glow.
    p.fill(f.circle(830, 170, 120), Color{1, 0.97f, 0.75f, 0.18f}, 40);
    p.fill(f.circle(830, 170, 80), hex(0xFFF3B0));
    p.fill(f.circle(860, 150, 16), hex(0xF2E08E));
    p.fill(f.circle(805, 200, 11), hex(0xF2E08E));
    p.fill(art::unite(f.ellipse(600, 720, 640, 110), f.rect(-20, 720, 1040, 300)),
           f.vertical(hex(0x3E7D4E), hex(0x23502F), 640, 1000));
    // The tent with its door open to the warm light inside.
    p.fill(f.polygon({{260, 800}, {470, 470}, {680, 800}}), hex(0xFF8C2B));
    p.fill(f.polygon({{470, 470}, {680, 800}, {560, 800}}), hex(0xE0701C));
    p.fill(f.polygon({{470, 580}, {530, 800}, {410, 800}}), hex(0xFFE9A0));
    p.fill(f.line({{470, 470}, {470, 430}}, 8), hex(0x8B5A3C));
    // A little campfire: logs and flames.
    p.fill(f.circle(850, 810, 90), Color{1, 0.6f, 0.2f, 0.2f}, 40);
    p.fill(f.line({{790, 850}, {910, 820}}, 20), hex(0x8B5A3C));
    p.fill(f.line({{790, 820}, {910, 850}}, 20), hex(0x6E4530));
    p.fill(f.polygon({{850, 720}, {890, 820}, {810, 820}}), hex(0xFF6B3A));
    p.fill(f.polygon({{850, 760}, {872, 820}, {828, 820}}), hex(0xFFD23F));
}

}  // namespace Tamsel::Quillo14
