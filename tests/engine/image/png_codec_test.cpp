#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"

namespace fs = std::filesystem;
using engine::Image;
using engine::PngCodec;
using engine::PngEncodeOptions;
using engine::PngFilter;
using engine::PngLayout;
using engine::Rgba8;

namespace {

// Varied content so every filter and level has real work: gradients, flat areas, edges and
// partly transparent pixels (which an RGB file must drop).
Image testPicture(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                          static_cast<uint8_t>((x * y) & 0xff),
                          static_cast<uint8_t>(x < w / 2 ? 255 : (x * 31) & 0xff)});
    img.fillRect(w / 4, h / 4, w / 3, h / 3, Rgba8::opaque(250, 200, 10));
    return img;
}

// Reads a PNG with libpng's own simplified API, independently of the codec under test.
struct LibpngRead {
    png_uint_32 format = 0;
    int bitDepth = 0;
    int colorType = 0;
    Image rgba;
};
LibpngRead readWithLibpng(const std::vector<uint8_t>& bytes) {
    LibpngRead r;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    r.format = image.format;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    r.rgba = Image(static_cast<int>(image.width), static_cast<int>(image.height), std::move(px));
    // IHDR sits at a fixed place: bit depth at byte 24, colour type at byte 25.
    r.bitDepth = bytes[24];
    r.colorType = bytes[25];
    return r;
}

uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Concatenated IDAT payloads, inflated: the filtered rows as written.
std::vector<uint8_t> inflateImageData(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = bigEndian(png, at);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            z.insert(z.end(), png.begin() + static_cast<long>(at + 8),
                     png.begin() + static_cast<long>(at + 8 + len));
        at += 12 + len;
    }
    std::vector<uint8_t> out(1 << 20);
    uLongf outLen = out.size();
    EXPECT_EQ(uncompress(out.data(), &outLen, z.data(), z.size()), Z_OK);
    out.resize(outLen);
    return out;
}

// Rewrites a chunk's CRC after a test edited its payload.
void fixCrc(std::vector<uint8_t>& png, size_t chunkStart) {
    const uint32_t len = bigEndian(png, chunkStart);
    const uLong crc = crc32(0, &png[chunkStart + 4], len + 4);
    for (int i = 0; i < 4; ++i)
        png[chunkStart + 8 + len + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

Image opaqueCopy(const Image& img) {
    auto rgb = img.toRgb();
    return Image::fromRgb(img.width(), img.height(), rgb.data());
}

}  // namespace

TEST(PngCodec, EveryOptionRoundTripsAsEightBitRgb) {
    const Image src = testPicture(61, 37);  // odd sizes catch stride mistakes
    const Image expected = opaqueCopy(src);
    const std::vector<PngEncodeOptions> table = {
        PngEncodeOptions::standard(), PngEncodeOptions::fast(), {9, PngFilter::Paeth},
        {0, PngFilter::None},         {6, PngFilter::Sub},      {3, PngFilter::Average},
    };
    for (const auto& opt : table) {
        SCOPED_TRACE(testing::Message()
                     << "level " << opt.zlibLevel << " filter " << static_cast<int>(opt.filter));
        auto bytes = PngCodec::encode(src, opt);
        ASSERT_TRUE(bytes);
        auto direct = readWithLibpng(*bytes);
        EXPECT_EQ(direct.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
        EXPECT_EQ(direct.bitDepth, 8);
        EXPECT_EQ(direct.colorType, PNG_COLOR_TYPE_RGB);
        EXPECT_EQ(direct.rgba, expected);

        auto decoded = PngCodec::decode(*bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, expected);
    }
}

TEST(PngCodec, FixedFilterAndLevelReachTheFile) {
    const Image src = testPicture(200, 120);
    const std::vector<std::pair<PngEncodeOptions, int>> table = {
        {PngEncodeOptions::fast(), 2}, {{1, PngFilter::Sub}, 1},     {{0, PngFilter::None}, 0},
        {{9, PngFilter::Paeth}, 4},    {{6, PngFilter::Average}, 3},
    };
    for (const auto& [opt, filterByte] : table) {
        auto bytes = PngCodec::encode(src, opt);
        ASSERT_TRUE(bytes);
        // Every row of the inflated image data starts with its filter type.
        const std::vector<uint8_t> raw = inflateImageData(*bytes);
        const size_t rowBytes = 1 + 200 * 3;
        ASSERT_EQ(raw.size(), rowBytes * 120);
        for (size_t y = 0; y < 120; ++y) ASSERT_EQ(raw[y * rowBytes], filterByte) << "row " << y;
    }
    // Level 0 stores the rows, so it must come out larger than level 1.
    auto fast = PngCodec::encode(src, PngEncodeOptions::fast());
    auto stored = PngCodec::encode(src, {0, PngFilter::Up});
    ASSERT_TRUE(fast && stored);
    EXPECT_GT(stored->size(), fast->size() + 10000);
}

TEST(PngCodec, RgbaLayoutAndPackedRgbInput) {
    const Image src = testPicture(17, 9);
    auto rgba = PngCodec::encode(src, {-1, PngFilter::Default, PngLayout::Rgba});
    ASSERT_TRUE(rgba);
    EXPECT_EQ(readWithLibpng(*rgba).colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(PngCodec::decode(*rgba), src);

    const std::vector<uint8_t> rgb = src.toRgb();
    auto fromRgb = PngCodec::encodeRgb(17, 9, rgb);
    ASSERT_TRUE(fromRgb);
    EXPECT_EQ(PngCodec::decode(*fromRgb), opaqueCopy(src));
    EXPECT_FALSE(PngCodec::encodeRgb(17, 9, std::span(rgb).first(rgb.size() - 1)));
    EXPECT_FALSE(PngCodec::encode(Image{}));
}

TEST(PngCodec, WriteFileReplacesAtomicallyAndReadsBack) {
    const fs::path dir = fs::path(testing::TempDir()) / "q14_png_write";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "Game0101-20240302_153005.png";
    { std::ofstream(path) << "old contents"; }

    const Image src = testPicture(33, 21);
    ASSERT_TRUE(PngCodec::writeFile(src, path, PngEncodeOptions::fast()));
    EXPECT_EQ(PngCodec::decodeFile(path), opaqueCopy(src));
    // Only the picture itself is left behind, no temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);

    EXPECT_FALSE(PngCodec::writeFile(src, dir / "missing-dir" / "x.png"));
    fs::remove_all(dir);
}

TEST(PngCodec, BrokenInputIsRejectedWithALogLine) {
    auto good = PngCodec::encode(testPicture(40, 30));
    ASSERT_TRUE(good);
    engine::LogCapture log;

    EXPECT_FALSE(PngCodec::decode({}));
    const std::string text = "GIF89a certainly not a PNG file";
    EXPECT_FALSE(
        PngCodec::decode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    EXPECT_TRUE(log.contains("PNG decode failed"));
    EXPECT_FALSE(PngCodec::decodeFile("/nonexistent/q14/picture.png"));

    // Cut anywhere before the end marker: header, mid-chunk, inside the image data.
    for (size_t cut : {size_t{7}, size_t{8}, size_t{20}, size_t{33}, size_t{60}, good->size() / 2,
                       good->size() - 13}) {
        std::vector<uint8_t> truncated(good->begin(), good->begin() + static_cast<long>(cut));
        EXPECT_FALSE(PngCodec::decode(truncated)) << "cut at " << cut;
    }
    // A flipped byte inside the image data breaks its checksum.
    std::vector<uint8_t> corrupt = *good;
    corrupt[corrupt.size() / 2] ^= 0x5a;
    EXPECT_FALSE(PngCodec::decode(corrupt));
    // A header asking for an enormous picture is refused before allocation.
    std::vector<uint8_t> huge = *good;
    huge[16] = 0x7f;  // width high byte
    fixCrc(huge, 8);
    EXPECT_FALSE(PngCodec::decode(huge));
}

namespace {

void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    const auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    };
    be32(static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(
        static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

// A 64 x 64 header whose image data goes on unpacking far past its rows (here 32 MiB of
// zeros, cut off without an end): the decoder takes the rows the header needs and stops, never
// inflating, or even reading, what follows them.
TEST(PngCodec, ADecompressionBombStopsAtTheRowsItsHeaderNeeds) {
    constexpr int kSide = 64;
    constexpr size_t kRowBytes = 1 + kSide * 3;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(file, "IHDR", {0, 0, 0, kSide, 0, 0, 0, kSide, 8, 2, 0, 0, 0});
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 9), Z_OK);
    std::vector<uint8_t> packed(1 << 20);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    std::vector<uint8_t> zeros(size_t{1} << 20, 0);
    const size_t total = kRowBytes * kSide + (size_t{32} << 20);
    for (size_t fed = 0; fed < total; fed += zeros.size()) {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(std::min(zeros.size(), total - fed));
        ASSERT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
        ASSERT_GT(z.avail_out, 0u);
    }
    ASSERT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);  // flushed, never finished
    packed.resize(z.total_out);
    deflateEnd(&z);
    appendChunk(file, "IDAT", packed);  // and no IEND: the file ends here

    engine::LogCapture log;
    auto image = PngCodec::decode(file);
    ASSERT_TRUE(image) << "the rows were all there";
    EXPECT_EQ(image->width(), kSide);
    EXPECT_EQ(image->height(), kSide);
    EXPECT_EQ(image->pixel(kSide - 1, kSide - 1), Rgba8::opaque(0, 0, 0));
}
