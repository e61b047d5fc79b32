/*
 * Checks the RGBA pixel buffer: its memory layout, clipping, size validation and conversions to
 * and from RGB bytes and float colours. Out-of-range access is expected to be harmless, with
 * writes ignored and reads giving transparent black.
 */
#include <gtest/gtest.h>

#include "engine/image/Image.h"

using engine::Image;
using engine::Rgba8;

TEST(Image, PixelAccessIsRowMajorTopFirstAndClipsOutOfRange) {
    Image img(3, 2);
    ASSERT_EQ(img.byteSize(), 3u * 2u * 4u);
    EXPECT_EQ(img.pixel(0, 0), Rgba8{});  // starts transparent black
    img.setPixel(2, 1, {10, 20, 30, 40});
    // (2, 1) is the last pixel of the second row.
    const uint8_t* last = img.data() + (1 * 3 + 2) * 4;
    EXPECT_EQ(last[0], 10);
    EXPECT_EQ(last[3], 40);
    // Column 2 times 4 bytes per pixel gives offset 8 within the row.
    EXPECT_EQ(img.row(1)[8], 10);
    EXPECT_EQ(img.pixel(2, 1), (Rgba8{10, 20, 30, 40}));

    img.setPixel(-1, 0, {1, 1, 1, 1});
    // Without clipping, x = 3 in row 0 would land on byte 12, which is pixel (0, 1). The loop
    // below would catch such a spill.
    img.setPixel(3, 0, {1, 1, 1, 1});
    img.setPixel(0, 2, {1, 1, 1, 1});
    EXPECT_EQ(img.pixel(-1, 0), Rgba8{});
    EXPECT_EQ(img.pixel(0, 2), Rgba8{});
    EXPECT_TRUE(img.row(2).empty());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 2 || y != 1) {
                EXPECT_EQ(img.pixel(x, y), Rgba8{}) << x << "," << y;
            }
}

TEST(Image, ConstructionRejectsBadSizes) {
    EXPECT_TRUE(Image(-4, 3).empty());
    EXPECT_EQ(Image(0, 3).byteSize(), 0u);
    // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes, so a buffer one byte short gives an empty
    // image.
    EXPECT_TRUE(Image(2, 2, std::vector<uint8_t>(15)).empty());
    EXPECT_FALSE(Image(2, 2, std::vector<uint8_t>(16)).empty());
}

TEST(Image, FillRectClipsAndRgbConversionsRoundTrip) {
    Image img(4, 4, Rgba8::opaque(1, 2, 3));
    EXPECT_TRUE(img.isOpaque());
    // Clipping the top must not move the bottom edge: -5 + 7 = 2, so rows 0 and 1 are filled and
    // row 2 stays as it was.
    img.fillRect(2, -5, 100, 7, {9, 8, 7, 0});  // covers x 2..3, y 0..1
    int changed = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) changed += img.pixel(x, y) == Rgba8{9, 8, 7, 0};
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(img.pixel(3, 1), (Rgba8{9, 8, 7, 0}));
    EXPECT_EQ(img.pixel(3, 2), Rgba8::opaque(1, 2, 3));
    EXPECT_FALSE(img.isOpaque());

    std::vector<uint8_t> rgb = img.toRgb();
    ASSERT_EQ(rgb.size(), 4u * 4u * 3u);
    Image back = Image::fromRgb(4, 4, rgb.data());
    EXPECT_EQ(back.pixel(3, 1), Rgba8::opaque(9, 8, 7));  // alpha dropped, then opaque
    EXPECT_EQ(back.pixel(0, 0), Rgba8::opaque(1, 2, 3));
}

TEST(Rgba8, ColorConversionRoundsAndClamps) {
    // 0.5 * 255 = 127.5 rounds up to 128, and 2.0 is clamped to 255.
    EXPECT_EQ(Rgba8::fromColor({1.f, 0.f, 0.5f, 2.f}), (Rgba8{255, 0, 128, 255}));
    EXPECT_EQ(Rgba8::fromColor({-1.f, 0.2f, 1.f, 0.f}), (Rgba8{0, 51, 255, 0}));
    EXPECT_FLOAT_EQ((Rgba8{51, 0, 255, 255}).toColor().r, 0.2f);
}
