// Coverage masks and the painter's fills of them, its pictures and its start from a picture:
// what the reward art is drawn with.
#include <gtest/gtest.h>

#include <vector>

#include "app/art/CoverMask.h"
#include "app/art/Painter.h"

namespace art = Tamsel::Quillo14::art;
using engine::Color;
using engine::Vec2;

namespace {

// Opaque colours, but for a clear first column (a transparent pixel keeps no colour).
engine::Image gradient(int w, int h) {
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 3), 200,
                          static_cast<uint8_t>(x == 0 ? 0 : 255)});
    return img;
}

TEST(CoverMask, PolygonCoversWholePixelsInsideAndSharesOfTheEdgePixels) {
    art::CoverMask m(10, 8);
    // x from 2 to 6.5, y from 1 to 5: whole pixels inside, the column at x = 6 half covered.
    m.polygon({{2, 1}, {6.5f, 1}, {6.5f, 5}, {2, 5}});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool row = y >= 1 && y < 5;
            const float want = !row ? 0.f : (x >= 2 && x < 6) ? 1.f : x == 6 ? 0.5f : 0.f;
            EXPECT_FLOAT_EQ(m.at(x, y), want) << x << "," << y;
        }
}

TEST(CoverMask, PiecesMergeByTheirLargestCoverAndAWindowDropsWhatLiesOutside) {
    art::CoverMask whole(20, 20);
    whole.disc({10, 10}, 4);
    whole.disc({12, 10}, 4);            // overlaps the first: no pixel above 1
    art::CoverMask window(8, 6, 6, 8);  // x 8..13, y 6..13
    window.disc({10, 10}, 4);
    window.disc({12, 10}, 4);
    for (float c : whole.cover()) EXPECT_LE(c, 1.f);
    EXPECT_FLOAT_EQ(whole.at(11, 10), 1.f);
    EXPECT_EQ(whole.at(1, 1), 0.f);
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            EXPECT_EQ(window.at(x, y), whole.at(x + 8, y + 6)) << x << "," << y;
}

TEST(Painter, StartedFromAPictureGivesItBackAndPaintsOverIt) {
    engine::Image start = gradient(40, 70);
    for (int y = 0; y < 70; ++y) start.setPixel(0, y, {0, 0, 0, 0});
    EXPECT_EQ(art::Painter(gradient(40, 70)).image(), start);

    art::Painter p(start);
    art::CoverMask half(-5, 10, 20, 3);  // reaches past the left edge
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x) half.disc({x - 4.5f, y + 10.5f}, 0.f);
    p.fill(half, Color{1, 0, 0, 1});
    engine::Image glyph(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) glyph.setPixel(x, y, {255, 255, 255, 255});
    p.picture(glyph, 38, 68, Color{0, 0, 1, 1});  // cut at the right and bottom edges
    const engine::Image out = p.image(1);
    EXPECT_EQ(p.image(4), out);  // bands on several threads: the same pixels
    // A disc of radius 0 covers half of its pixel: red at half over what was there.
    const engine::Rgba8 under = start.pixel(3, 11), over = out.pixel(3, 11);
    EXPECT_GT(over.r, under.r);
    EXPECT_LT(over.b, under.b);
    EXPECT_EQ(over.a, 255);
    EXPECT_EQ(out.pixel(20, 11), start.pixel(20, 11));  // beyond the mask's window
    EXPECT_EQ(out.pixel(39, 69), (engine::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(out.pixel(37, 69), start.pixel(37, 69));
}

}  // namespace
