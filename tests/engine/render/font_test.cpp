/*
 * Renders text to images and checks properties that hold for differing font faces, such as size,
 * amount of ink and where it starts, instead of comparing exact pixels. Two helpers count solid
 * pixels and find the leftmost one. The tests cover Japanese and English, wrapping and alignment,
 * a font file that cannot be loaded, and the bold face against the regular one. Fonts come from a
 * cache, and the tests rely on a repeated load returning the same object.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

// Counts pixels more than half covered, so faint antialiased edges do not add to the ink.
int inkedPixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y).a > 128) ++n;
    return n;
}

// First column with ink in the rows [y0, y1).
int firstInkedColumn(const Image& img, int y0, int y1) {
    // Columns are the outer loop, so the first hit is the leftmost one whatever its row. The
    // result is -1 if the rows hold no ink.
    for (int x = 0; x < img.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (img.pixel(x, y).a > 128) return x;
    return -1;
}

TEST(Font, RendersJapaneseAndEnglishInTheStyleColour) {
    auto font = Font::loadDefault(32);
    ASSERT_TRUE(font->valid());
    EXPECT_EQ(Font::loadDefault(32), font);  // cached per path and size
    for (const char* text : {"Hello, world", "こんにちは、せかい", "あそぼう Play"}) {
        TextStyle style;
        style.color = Color::rgb(255, 128, 0);
        Image img = font->render(text, style);
        ASSERT_FALSE(img.empty()) << text;
        EXPECT_GT(inkedPixels(img), 60) << text;
        // The image must have exactly the measured size, since layout done with measure() would
        // otherwise not match what is drawn.
        EXPECT_EQ(img.height(), static_cast<int>(font->measure(text).y)) << text;
        EXPECT_EQ(img.width(), static_cast<int>(font->measure(text).x)) << text;
        // Fully covered pixels carry the style colour.
        bool sawSolid = false;
        // The search ends at the first fully covered pixel: the break leaves the row and sawSolid
        // stops the outer loop.
        for (int y = 0; y < img.height() && !sawSolid; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y).a == 255) {
                    EXPECT_EQ(img.pixel(x, y), (Rgba8{255, 128, 0, 255})) << text;
                    sawSolid = true;
                    break;
                }
        EXPECT_TRUE(sawSolid) << text;
    }
    // The style's alpha scales the coverage.
    TextStyle faint;
    faint.color = {1, 1, 1, 0.5f};
    Image img = font->render("Hello", faint);
    int maxAlpha = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) maxAlpha = std::max<int>(maxAlpha, img.pixel(x, y).a);
    // The most covered pixel has coverage 255, and 255 × 0.5 = 127.5 may round either way.
    EXPECT_NEAR(maxAlpha, 128, 1);
}

TEST(Font, WrapsAndAlignsLines) {
    auto font = Font::loadDefault(24);
    const std::string text = "one two three four five six seven";
    Image single = font->render(text);
    TextStyle wrapped;
    wrapped.wrapWidth = 120;
    Image multi = font->render(text, wrapped);
    EXPECT_LE(multi.width(), 120);
    // At least three lines, with two pixels of slack for how the total height is rounded.
    EXPECT_GE(multi.height(), 3 * font->lineHeight() - 2);
    // Shows that the text really needed wrapping; if it fitted in 120 pixels, the checks above
    // would say nothing.
    EXPECT_GT(single.width(), 120);
    // Japanese has no spaces and still wraps.
    Image ja = font->render("ひらがなとカタカナのながいぶんしょうです", wrapped);
    EXPECT_LE(ja.width(), 120);
    EXPECT_GT(ja.height(), font->lineHeight());

    // A short last line starts further right when centred or right-aligned.
    const std::string lines = "a long first line\nab";
    int starts[3];
    int i = 0;
    for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextStyle s;
        s.align = a;
        Image img = font->render(lines, s);
        // Looks at the lower half, which holds the short second line. The extra two rows keep the
        // bottom of the long first line out of the search.
        starts[i++] = firstInkedColumn(img, img.height() / 2 + 2, img.height());
    }
    EXPECT_LT(starts[0], starts[1]);
    EXPECT_LT(starts[1], starts[2]);
}

TEST(Font, MissingFontLogsOnceAndDrawsNothing) {
    LogCapture log;
    // The log line is expected from the first load. If another test still held this path and size
    // in the cache, nothing would be logged here.
    auto font = Font::load("/nonexistent/NoSuchFont.ttf", 20);
    // A failed load still gives an object, so callers can draw and measure without a null check;
    // valid() tells the difference.
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->valid());
    EXPECT_TRUE(log.contains("NoSuchFont.ttf"));
    // Emptied so that the next check sees just what the second load logs. The failed font is
    // cached too, so the file is not tried again.
    log.clear();
    EXPECT_EQ(Font::load("/nonexistent/NoSuchFont.ttf", 20), font);
    EXPECT_TRUE(log.lines().empty());
    Image img = font->render("こんにちは");
    EXPECT_TRUE(img.empty());
    EXPECT_EQ(font->measure("Hello"), (Vec2{0, 0}));
    EXPECT_EQ(font->lineHeight(), 0);
    // Drawing the empty result is a no-op.
    Texture target(8, 8);
    Rasterizer r(target);
    r.clear(Color::black());
    // An empty image still gives a texture that can be dereferenced, with nothing in it to draw.
    auto empty = Texture::fromImage(img);
    r.drawTexture(*empty, 2, 2);
    EXPECT_EQ(target.pixel(3, 3), Color::black());
}

}  // namespace

TEST(Font, TheBoldFaceInksMoreThanTheRegularOne) {
    const std::string bold = Font::boldPath();
    // boldPath() may name a face that is not bold, and comparing that with the regular one would
    // prove nothing, so the test is skipped.
    if (!Font::isBold(bold)) GTEST_SKIP() << "no bold face installed";
    auto heavy = Font::load(bold, 64);
    ASSERT_TRUE(heavy->valid());
    for (const char* text : {"GOOD JOB!", "よくできました"}) {
        const int regular = inkedPixels(Font::loadDefault(64)->render(text));
        EXPECT_GT(inkedPixels(heavy->render(text)), regular * 1.2) << text;
    }
}
