/*
 * Draws small flat textures and rectangles onto tiny targets and reads single pixels back, so that
 * each expected value can be worked out by hand. Coordinates are pixels with y down, and a pixel
 * belongs to a shape when its centre does. The tests go through blending, transforms, clipping,
 * filtering, stencils and masks, and end with the conversion between straight and premultiplied
 * pixels. Most of them clear the target first, because what a draw leaves depends on what was
 * there before.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> solid(int w, int h, Color c) {
    auto t = Texture::create(w, h);
    t->fill(c);
    return t;
}

// Counts over the whole target, which catches stray pixels that single probes would miss.
int countPixels(const Texture& t, Color c) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (near(t.pixel(x, y), c)) ++n;
    return n;
}

struct BlendCase {
    const char* name;
    Color dst;
    Color src;
    Color tint;
    // The straight colour read back from the target. For half red over half blue, alpha is 0.5 +
    // 0.5 × 0.5 = 0.75; red adds 0.5 and blue 0.5 × 0.5 = 0.25, and dividing by 0.75 gives 2/3 and
    // 1/3.
    Color expected;
};

class Blending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blending, OverOperator) {
    const BlendCase& c = GetParam();
    Texture target(4, 4);
    Rasterizer r(target);
    r.clear(c.dst);
    auto src = solid(2, 2, c.src);
    // Scaled up so the bilinear path runs; the centre pixels sample the flat colour.
    r.drawTexture(*src, Rect{0, 0, 2, 2}, Affine2::scale(2, 2), c.tint);
    // The 2 × 2 source covers the whole 4 × 4 target, so an inner pixel and a corner pixel must
    // both have the blended colour.
    EXPECT_COLOR(target.pixel(1, 1), c.expected) << c.name;
    EXPECT_COLOR(target.pixel(3, 3), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(
        BlendCase{"opaque replaces", Color::rgb(0, 0, 255), Color::rgb(255, 0, 0), Color::white(),
                  Color::rgb(255, 0, 0)},
        BlendCase{"half red over blue",
                  Color::rgb(0, 0, 255),
                  {1, 0, 0, 0.5f},
                  Color::white(),
                  {0.5f, 0, 0.5f, 1}},
        BlendCase{"tint alpha multiplies",
                  Color::rgb(0, 0, 255),
                  Color::rgb(255, 0, 0),
                  {1, 1, 1, 0.25f},
                  {0.25f, 0, 0.75f, 1}},
        BlendCase{"tint colour multiplies",
                  Color::black(),
                  Color::rgb(255, 255, 255),
                  {1, 0.5f, 0, 1},
                  {1, 0.5f, 0, 1}},
        BlendCase{"texture alpha times tint alpha",
                  Color::white(),
                  {0, 0, 0, 0.5f},
                  {1, 1, 1, 0.5f},
                  {0.75f, 0.75f, 0.75f, 1}},
        // Over a transparent target the straight colour survives and alpha accumulates.
        BlendCase{"half red over clear",
                  Color::clear(),
                  {1, 0, 0, 0.5f},
                  Color::white(),
                  {1, 0, 0, 0.5f}},
        BlendCase{"half red over half blue",
                  {0, 0, 1, 0.5f},
                  {1, 0, 0, 0.5f},
                  Color::white(),
                  {2.f / 3, 0, 1.f / 3, 0.75f}},
        BlendCase{"fully transparent leaves dst",
                  Color::rgb(10, 20, 30),
                  {1, 0, 0, 0},
                  Color::white(),
                  Color::rgb(10, 20, 30)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Rasterizer, RotatedAndScaledQuadCoversTheRightPixels) {
    Texture target(40, 40);
    Rasterizer r(target);
    r.clear(Color::black());
    auto red = solid(10, 2, Color::rgb(255, 0, 0));
    // Centre the 10 × 2 bar on (20, 20), scale 2 (→ 20 × 4), turn a quarter: now 4 wide, 20 tall.
    Affine2 m = Affine2::translate(20, 20) * Affine2::rotate(90) * Affine2::scale(2, 2) *
                Affine2::translate(-5, -1);
    // The matrices apply from right to left: the bar's centre goes to the origin first, so that
    // scaling and turning happen around it, and the move to (20, 20) comes last. The result covers
    // x 18 to 22 and y 10 to 30.
    r.drawTexture(*red, Rect{0, 0, 10, 2}, m);
    EXPECT_COLOR(target.pixel(20, 11), Color::rgb(255, 0, 0));
    EXPECT_COLOR(target.pixel(20, 28), Color::rgb(255, 0, 0));
    EXPECT_COLOR(target.pixel(19, 20), Color::rgb(255, 0, 0));
    EXPECT_COLOR(target.pixel(20, 8), Color::black());
    // Without the turn the bar would span x 10 to 30, and this pixel and the next one would be
    // red.
    EXPECT_COLOR(target.pixel(25, 20), Color::black());
    EXPECT_COLOR(target.pixel(14, 20), Color::black());
    // The exact area, so no edge row or column is gained or lost by rounding in the rotation.
    EXPECT_EQ(countPixels(target, Color::rgb(255, 0, 0)), 4 * 20);
}

TEST(Rasterizer, AdjacentQuadsShareAnEdgeWithoutOverlapOrGap) {
    Texture target(20, 4);
    Rasterizer r(target);
    r.clear(Color::black());
    // Split at a fractional x: each pixel centre belongs to exactly one of the two rectangles.
    r.fillRect({0, 0, 7.3f, 4}, {1, 1, 1, 0.5f});
    r.fillRect({7.3f, 0, 12.7f, 4}, {1, 1, 1, 0.5f});
    // Half white over black is 0.5. A column drawn twice would be 0.75 and one left out would be
    // 0. Column 7 has its centre at 7.5, right of the split at 7.3, so it belongs to the second
    // rectangle.
    EXPECT_EQ(countPixels(target, {0.5f, 0.5f, 0.5f, 1}), 80);
}

TEST(Rasterizer, ClipAndTargetEdgesBoundEveryDraw) {
    Texture target(16, 16);
    Rasterizer r(target);
    r.clear(Color::black());
    auto white = solid(8, 8, Color::white());
    // The clip is given by its edges, x0, y0, x1, y1, unlike the rectangles drawn, which have a
    // width and a height. This one is 8 × 8 pixels.
    r.setClip({4, 4, 12, 12});
    // Far larger than the target and partly off it: only the clip may change.
    r.drawTexture(*white, Rect{0, 0, 8, 8}, Affine2::translate(-30, -30) * Affine2::scale(10, 10));
    r.fillQuad(Affine2::translate(-5, -5) * Affine2::rotate(20) * Affine2::scale(40, 40),
               Color::rgb(0, 255, 0, 128));
    // Black is left in the 192 pixels outside the clip and in none of the 64 inside, so this
    // checks both that the clip holds and that it is filled.
    EXPECT_EQ(countPixels(target, Color::black()), 16 * 16 - 8 * 8);
    // Half green over the white drawn before: green stays full while red and blue drop to about
    // half.
    EXPECT_COLOR(target.pixel(4, 4), Color::rgb(128, 255, 128));
    EXPECT_COLOR(target.pixel(3, 4), Color::black());
    // A clip outside the target draws nothing.
    r.setClip({20, 20, 30, 30});
    r.fillRect({0, 0, 16, 16}, Color::rgb(255, 0, 0));
    EXPECT_EQ(countPixels(target, Color::rgb(255, 0, 0)), 0);
}

TEST(Rasterizer, UnscaledDrawsCopyTexelsAndScaledDrawsStayInsideTheSourceRect) {
    // Left half red, right half blue: an atlas of two sprites.
    auto atlas = Texture::create(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            atlas->setPixel(x, y, x < 4 ? Color::rgb(255, 0, 0) : Color::rgb(0, 0, 255));
    // A single odd texel, so that the copy below shows a shift or a flip: with offset (3, 5) it
    // must land on (4, 6).
    atlas->setPixel(1, 1, Color::rgb(0, 255, 0));

    Texture target(30, 30);
    Rasterizer r(target);
    r.clear(Color::black());
    r.drawTexture(*atlas, 3, 5);  // exact copy at a whole-pixel offset
    EXPECT_COLOR(target.pixel(4, 6), Color::rgb(0, 255, 0));
    EXPECT_COLOR(target.pixel(3, 5), Color::rgb(255, 0, 0));
    EXPECT_COLOR(target.pixel(7, 5), Color::rgb(0, 0, 255));
    EXPECT_COLOR(target.pixel(2, 5), Color::black());

    // The red half magnified ×5: bilinear filtering must not pull in the blue neighbour.
    r.clear(Color::black());
    r.drawTexture(*atlas, Rect{0, 0, 4, 4}, Affine2::translate(5, 5) * Affine2::scale(5, 5));
    // Pixel 24 samples at (24.5 - 5) / 5 = 3.9, between the centres of texel 3 at 3.5 and texel 4
    // at 4.5. Plain bilinear filtering would mix in 40% blue, so samples have to be clamped to the
    // source rectangle.
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x) ASSERT_LT(target.pixel(x, y).b, 0.01f) << x << "," << y;
    EXPECT_COLOR(target.pixel(24, 24), Color::rgb(255, 0, 0));
}

TEST(Rasterizer, BilinearEdgesHaveNoDarkFringe) {
    // A red sprite with a transparent border: magnified, the soft edge stays red, never brown.
    auto t = Texture::create(4, 4);
    t->fill(Color::clear());
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) t->setPixel(x, y, Color::rgb(255, 0, 0));
    Texture target(40, 40);
    Rasterizer r(target);
    // The target must be transparent. Over an opaque one the alpha read back would be 1 everywhere
    // and no pixel would count as soft.
    r.clear(Color::clear());
    r.drawTexture(*t, Rect{0, 0, 4, 4}, Affine2::scale(10, 10));
    int soft = 0;
    for (int x = 0; x < 40; ++x) {
        // Row 20 samples between the two red rows of the texture, so alpha varies here along x
        // alone.
        Color c = target.pixel(x, 20);
        if (c.a > 0.05f && c.a < 0.95f) {
            ++soft;
            // Halfway between red and clear, mixing straight colours gives red 0.5 at alpha 0.5, a
            // dark fringe. Mixing premultiplied ones gives 0.5 / 0.5 = 1.
            EXPECT_GT(c.r, 0.97f) << x;
            EXPECT_LT(c.g + c.b, 0.02f) << x;
        }
    }
    // Guards against a loop that finds no soft pixels and so checks nothing. The ramp is about ten
    // pixels wide on each side.
    EXPECT_GT(soft, 4);
}

TEST(Rasterizer, StencilTestKeepsDrawsInsideOrOutside) {
    Texture target(10, 1);
    Stencil st(10, 1);
    // Marks columns 0 to 4, so probe 2 is inside and probe 7 outside.
    for (int x = 0; x < 5; ++x) st.set(x, 0, true);
    Rasterizer r(target);
    for (auto [test, insideColour, outsideColour] :
         {std::tuple{StencilTest::Inside, Color::white(), Color::black()},
          std::tuple{StencilTest::Outside, Color::black(), Color::white()},
          std::tuple{StencilTest::None, Color::white(), Color::white()}}) {
        // The stencil of the round before is taken off first, so that the clear cannot be limited
        // by it.
        r.setStencil(nullptr, StencilTest::None);
        r.clear(Color::black());
        r.setStencil(&st, test);
        r.fillRect({0, 0, 10, 1}, Color::white());
        EXPECT_COLOR(target.pixel(2, 0), insideColour);
        EXPECT_COLOR(target.pixel(7, 0), outsideColour);
        r.setStencil(nullptr, StencilTest::None);
        // Cleared again because the white left by fillRect would otherwise let a drawTexture that
        // draws nothing pass.
        r.clear(Color::black());
        r.setStencil(&st, test);
        r.drawTexture(*solid(10, 1, Color::white()), 0, 0);
        EXPECT_COLOR(target.pixel(2, 0), insideColour);
        EXPECT_COLOR(target.pixel(7, 0), outsideColour);
    }
}

TEST(Rasterizer, MaskCountsAlphaStrictlyAboveTheCutoff) {
    auto half = solid(4, 4, {1, 1, 1, 0.5f});  // alpha 128
    // An alpha of 128 is 128 / 255 ≈ 0.50196, just under 0.502, so that cutoff already leaves the
    // texture out.
    for (auto [cutoff, inside] :
         {std::pair{0.f, true}, std::pair{0.25f, true}, std::pair{0.502f, false},
          std::pair{0.75f, false}, std::pair{1.f, false}}) {
        // A new stencil for each cutoff, so marks from an earlier round cannot show up in this
        // one.
        Stencil st(8, 8);
        Rasterizer::writeMask(st, *half, Rect{0, 0, 4, 4}, Affine2::translate(2, 2), cutoff,
                              {0, 0, 8, 8});
        // The mask is moved by (2, 2) and covers pixels 2 to 5, so (3, 3) is under it and (0, 0)
        // is not.
        EXPECT_EQ(st.inside(3, 3), inside) << cutoff;
        EXPECT_FALSE(st.inside(0, 0)) << cutoff;
    }
    // Cutoff 0 on a fully transparent texture marks nothing.
    Stencil st(8, 8);
    Rasterizer::writeMask(st, *solid(4, 4, Color::clear()), Rect{0, 0, 4, 4}, Affine2{}, 0.f,
                          {0, 0, 8, 8});
    // The comparison is strict: 0 is not above 0. Otherwise the transparent parts of a sprite
    // would open the mask at cutoff 0.
    EXPECT_FALSE(st.inside(1, 1));
}

TEST(Texture, ConvertsBetweenStraightImagesAndPremultipliedPixels) {
    Image img(2, 1);
    img.setPixel(0, 0, {200, 100, 50, 128});
    img.setPixel(1, 0, {10, 20, 30, 0});
    auto t = Texture::fromImage(img);
    Image back = t->toImage();
    Rgba8 p = back.pixel(0, 0);
    // Rounding to whole bytes on the way can cost one step: 200 × 128 / 255 ≈ 100, and 100 × 255 /
    // 128 ≈ 199.
    EXPECT_NEAR(p.r, 200, 1);
    EXPECT_NEAR(p.g, 100, 1);
    EXPECT_NEAR(p.b, 50, 1);
    EXPECT_EQ(p.a, 128);
    // Premultiplying by alpha 0 wipes the colour, so {10, 20, 30} cannot come back.
    EXPECT_EQ(back.pixel(1, 0), (Rgba8{0, 0, 0, 0}));
    // RGB read-back shows the picture over black and is opaque.
    Image rgb = t->toRgbImage();
    EXPECT_EQ(rgb.pixel(0, 0).a, 255);
    // Over black the premultiplied value is the result itself, about 100 for red 200 at alpha 128.
    EXPECT_NEAR(rgb.pixel(0, 0).r, 100, 1);
    EXPECT_TRUE(rgb.isOpaque());
}

}  // namespace
