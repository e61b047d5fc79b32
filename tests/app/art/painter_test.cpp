// The art painter: the same picture whatever the number of threads that rasterize it, a texture
// with the image's pixels, and windows and scales that keep the drawing where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/art/Painter.h"
#include "engine/render/Texture.h"

namespace art = Tamsel::Quillo14::art;
using engine::Color;

namespace {

// A little of everything the app draws: a gradient, soft shadows, a stroke, a star and a text.
void drawSample(art::Painter& p) {
    p.clear(Color{0.9f, 0.95f, 1.f, 1.f});
    p.fill(art::roundRect(-10, -10, 340, 280, 0),
           art::vertical(art::hex(0x7FD6FF), art::hex(0xFFF4D6), 0, 260));
    p.bubble(art::roundRect(30, 40, 200, 90, 45), art::hex(0xFF8C2B), 10, 6);
    p.fill(art::star(250, 190, 50, 20, 5), art::hex(0xFFD93D));
    p.stroke(art::circle(90, 200, 40), 8, art::hex(0x3A86FF));
    p.fill(art::offset(art::circle(170, 200, 30), 0, 6), Color{0, 0, 0, 0.3f}, 8);
    p.text("Go!", 48, 130, 85, Color::white(), 4, art::hex(0xC8561A));
}

int alphaArea(const engine::Image& img) {
    long sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += img.pixel(x, y).a;
    return static_cast<int>(sum / 255);
}

}  // namespace

TEST(Painter, ThreadsShareAPictureWithoutChangingAPixel) {
    art::Painter p(320, 260);  // bands end inside the text and the shapes
    drawSample(p);
    const engine::Image one = p.image(1);
    ASSERT_EQ(one.width(), 320);
    ASSERT_EQ(one.height(), 260);
    EXPECT_EQ(p.image(3), one);
    EXPECT_EQ(p.image(8), one);
    // Something was drawn: the text's white face sits on the orange button.
    EXPECT_GT(one.pixel(130, 85).r, 200);
    EXPECT_EQ(one.pixel(130, 85).a, 255);
}

TEST(Painter, TheTextureHoldsTheImagesPixels) {
    art::Painter p(320, 260);
    p.fill(art::circle(160, 130, 100), Color{1, 0.4f, 0.2f, 0.6f});  // translucent, soft edge
    drawSample(p);
    const auto expected = engine::Texture::fromImage(p.image());
    const auto direct = p.texture();
    ASSERT_EQ(direct->width(), expected->width());
    ASSERT_EQ(direct->height(), expected->height());
    const size_t n = static_cast<size_t>(direct->width()) * direct->height();
    size_t differing = 0;
    for (size_t i = 0; i < n; ++i) differing += direct->data()[i] != expected->data()[i];
    EXPECT_EQ(differing, 0u);
}

TEST(Painter, AWindowPaintsThatPartOfTheDrawing) {
    art::Painter whole(320, 260);
    drawSample(whole);
    const engine::Image full = whole.image();
    // A strip cut through the star, the stroke and the text's outline.
    art::Painter part(120, 90, 1.f, {150, 60});
    drawSample(part);
    const engine::Image strip = part.image();
    ASSERT_EQ(strip.width(), 120);
    ASSERT_EQ(strip.height(), 90);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            ASSERT_EQ(strip.pixel(x, y), full.pixel(x + 150, y + 60)) << x << "," << y;
}

TEST(Painter, AtHalfScaleShapesKeepTheirPlaceAndSize) {
    art::Painter full(400, 300), half(400, 300, 0.5f);
    for (art::Painter* p : {&full, &half}) p->fill(art::circle(100, 200, 60), Color::white());
    const engine::Image a = full.image(), b = half.image();
    ASSERT_EQ(b.width(), 200);
    ASSERT_EQ(b.height(), 150);
    // The disc covers a quarter of the pixels, centred where the drawing puts it.
    EXPECT_NEAR(alphaArea(b), alphaArea(a) / 4.0, alphaArea(a) * 0.01);
    EXPECT_NEAR(alphaArea(a), 3.14159 * 60 * 60, 60);
    EXPECT_EQ(b.pixel(50, 100).a, 255);
    EXPECT_EQ(b.pixel(50 + 32, 100).a, 0);
    EXPECT_EQ(b.pixel(50 - 32, 100).a, 0);
    EXPECT_GT(b.pixel(50, 100 - 29).a, 0);
    // The edge stays one pixel soft at the smaller scale.
    int partial = 0;
    for (int x = 0; x < b.width(); ++x) {
        const uint8_t alpha = b.pixel(x, 100).a;
        partial += alpha > 0 && alpha < 255;
    }
    EXPECT_LE(partial, 4);
}

TEST(Painter, TextGrowsWithTheScale) {
    art::Painter full(300, 120), half(300, 120, 0.5f);
    for (art::Painter* p : {&full, &half}) p->text("Hello", 60, 150, 60, Color::white(), 4);
    const int a = alphaArea(full.image()), b = alphaArea(half.image());
    ASSERT_GT(a, 500);
    EXPECT_NEAR(b, a / 4.0, a * 0.15);
}

TEST(Painter, OutlinedLettersKeepTheirCountersOpen) {
    // A thick outline once filled the holes of ロ and O; the hole must show what lies below.
    for (const char* letter : {"ロ", "O"}) {
        art::Painter p(300, 300);
        p.clear(Color{0, 0, 1, 1});
        p.text(letter, 200, 150, 150, Color{1, 0, 0, 1}, 20, Color::white());
        const engine::Image img = p.image();
        // Along the middle row: blue sky outside, then the white rim, the red stroke, and blue
        // again inside the counter before the stroke comes back.
        std::string runs;
        for (int x = 0; x < img.width(); ++x) {
            const engine::Rgba8 c = img.pixel(x, 150);
            const char k = c.b > 200 && c.r < 60    ? 'b'
                           : c.r > 200 && c.g < 60  ? 'r'
                           : c.r > 200 && c.g > 200 ? 'w'
                                                    : '?';
            if (k != '?' && (runs.empty() || runs.back() != k)) runs += k;
        }
        EXPECT_EQ(runs, "bwrbrwb") << letter;
    }
}

// Solid and vertical paints are read once a row; wrapped in a plain function they are called at
// every pixel. Both ways must give the same bytes, in a window and at half scale too.
TEST(Painter, PaintsReadOnceARowMatchThePaintCalledAtEveryPixel) {
    auto perPixel = [](art::Paint paint) {
        return art::Paint([paint](float x, float y) { return paint(x, y); });
    };
    auto draw = [](art::Painter& p, const std::function<art::Paint(art::Paint)>& wrap) {
        p.fill(art::roundRect(-10, -10, 340, 280, 0),
               wrap(art::vertical(art::hex(0x7FD6FF), art::hex(0xFFF4D6), 20, 240)));
        p.fill(art::circle(160, 130, 90), wrap(art::solid(Color{1, 0.4f, 0.2f, 0.6f})), 12);
        p.fill(art::star(250, 190, 50, 20, 5),
               wrap(art::vertical(art::hex(0xFFD93D), art::hex(0xFF6B6B), 150, 150)));
        p.fill(art::ellipse(90, 60, 70, 30), wrap(art::solid(art::hex(0x3A86FF))));
        p.fill(art::heart(80, 200, 60),
               wrap(art::radial(art::hex(0xFFFFFF), art::hex(0xFF9FF3), 80, 190, 40)));
    };
    const auto same = [](art::Paint paint) { return paint; };
    struct Case {
        float scale;
        engine::Vec2 origin;
    };
    for (const Case& c : {Case{1.f, {0, 0}}, Case{0.5f, {0, 0}}, Case{1.f, {40, 30}}}) {
        SCOPED_TRACE(c.scale);
        art::Painter fast(320, 260, c.scale, c.origin), slow(320, 260, c.scale, c.origin);
        draw(fast, same);
        draw(slow, perPixel);
        const engine::Image image = fast.image();
        EXPECT_EQ(image, slow.image());
        EXPECT_GT(alphaArea(image), 1000);  // the drawing is there
    }
}

// The polygon passes over edges that cannot be nearest; its distance and side stay those of a
// plain walk over every edge.
TEST(Painter, PolygonDistanceMatchesAWalkOverEveryEdge) {
    auto reference = [](const std::vector<engine::Vec2>& p, float x, float y) {
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const engine::Vec2 a = p[j], c = p[i];
            const float ex = c.x - a.x, ey = c.y - a.y, wx = x - a.x, wy = y - a.y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
            best = std::min(best, (wx - ex * t) * (wx - ex * t) + (wy - ey * t) * (wy - ey * t));
            if ((a.y > y) != (c.y > y) && x < a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y))
                inside = !inside;
        }
        return inside ? -std::sqrt(best) : std::sqrt(best);
    };
    std::vector<std::vector<engine::Vec2>> shapes{
        {{10, 10}, {190, 30}, {100, 180}},                         // a triangle
        {{20, 20}, {180, 20}, {20, 180}, {180, 180}},              // self-crossing bow tie
        {{50, 50}, {150, 50}, {150, 50}, {150, 150}, {50, 150}}};  // a repeated corner
    for (int i = 0; i < 10; ++i) {                                 // a star
        const float a = (-90.f + 36.f * i) * engine::kDeg2Rad, r = i % 2 ? 35.f : 90.f;
        if (i == 0) shapes.emplace_back();
        shapes.back().push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
    }
    for (const auto& pts : shapes) {
        const art::Shape s = art::polygon(pts);
        for (float y = -20.5f; y < 220; y += 3.f)
            for (float x = -20.5f; x < 220; x += 3.f)
                ASSERT_NEAR(s.distance(x, y), reference(pts, x, y), 1e-3f) << x << "," << y;
    }
}
