#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/image/PngCodec.h"
#include "tests/support/TestData.h"

namespace fs = std::filesystem;
using engine::Image;
using engine::PngCodec;

namespace {

const q14test::Collection kSuiteFound = q14test::collection("pngsuite/png");
const fs::path& kSuite = kSuiteFound.dir;

// Binary mode and stream-buffer iterators keep every byte, including those that look like line
// ends or spaces. A file that can't be opened gives an empty vector.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

uint32_t suiteBigEndian(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// A failed decode is recorded under the file's name and an empty image is returned, so the calling
// test carries on with its remaining files.
Image decodeSuite(const std::string& name) {
    auto img = PngCodec::decodeFile(kSuite / (name + ".png"));
    EXPECT_TRUE(img) << name;
    return img.value_or(Image{});
}

}  // namespace

TEST(PngSuite, CorruptFilesRejectedAndEveryOtherDecodedAtItsHeaderSize) {
    if (!kSuiteFound.missing.empty()) GTEST_SKIP() << kSuiteFound.missing;
    ASSERT_TRUE(fs::is_directory(kSuite)) << kSuite;
    int valid = 0, corrupt = 0;
    for (const auto& entry : fs::directory_iterator(kSuite)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        const auto bytes = readAll(entry.path());
        auto img = PngCodec::decode(bytes);
        if (name[0] == 'x') {
            ++corrupt;
            EXPECT_FALSE(img) << name << " must be rejected";
            continue;
        }
        ++valid;
        ASSERT_TRUE(img) << name;
        // IHDR follows the signature: width at byte 16, height at byte 20.
        EXPECT_EQ(static_cast<uint32_t>(img->width()), suiteBigEndian(bytes, 16)) << name;
        EXPECT_EQ(static_cast<uint32_t>(img->height()), suiteBigEndian(bytes, 20)) << name;
        EXPECT_EQ(img->byteSize(), static_cast<size_t>(img->width()) * img->height() * 4) << name;
    }
    EXPECT_EQ(corrupt, 14);
    EXPECT_GT(valid, 150);
}

TEST(PngSuite, SamePictureDecodesIdenticallyAcrossStorageForms) {
    if (!kSuiteFound.missing.empty()) GTEST_SKIP() << kSuiteFound.missing;
    // Each group holds one picture stored differently: interlaced or not, other filters, other
    // zlib levels. Every member must decode to exactly the same pixels as the first.
    const std::vector<std::vector<std::string>> groups = {
        {"basn0g01", "basi0g01"},
        {"basn0g02", "basi0g02"},
        {"basn0g04", "basi0g04"},
        {"basn0g08", "basi0g08"},
        {"basn2c08", "basi2c08"},
        {"basn3p08", "basi3p08"},
        {"basn4a08", "basi4a08"},
        {"basn6a08", "basi6a08"},
        {"basn2c16", "basi2c16"},
        {"basn6a16", "basi6a16"},
        {"z00n2c08", "z03n2c08", "z06n2c08", "z09n2c08"},
    };
    for (const auto& group : groups) {
        const Image first = decodeSuite(group[0]);
        for (size_t i = 1; i < group.size(); ++i)
            EXPECT_EQ(decodeSuite(group[i]), first) << group[i] << " vs " << group[0];
    }
}

TEST(PngSuite, ChannelsExpandToStraightRgba) {
    if (!kSuiteFound.missing.empty()) GTEST_SKIP() << kSuiteFound.missing;
    // Opaque layouts get alpha 255; grey expands to equal channels.
    for (const char* name : {"basn0g01", "basn0g16", "basn2c16", "basn3p04", "basn0g08"}) {
        Image img = decodeSuite(name);
        EXPECT_TRUE(img.isOpaque()) << name;
    }
    Image grey = decodeSuite("basn0g08");
    for (int x = 0; x < grey.width(); x += 5) {
        auto p = grey.pixel(x, 7);
        EXPECT_TRUE(p.r == p.g && p.g == p.b) << x;
    }
    // 1-bit grey is pure black and white.
    Image bits = decodeSuite("basn0g01");
    for (int x = 0; x < bits.width(); ++x) {
        auto p = bits.pixel(x, 3);
        EXPECT_TRUE(p.r == 0 || p.r == 255) << x;
    }
    // tRNS chunks (grey, colour and palette) become real transparency; an alpha channel spans
    // from fully transparent to opaque.
    for (const char* name : {"tbbn0g04", "tbrn2c08", "tbbn3p08", "tm3n3p02", "basn6a08"}) {
        Image img = decodeSuite(name);
        bool anyClear = false, anyOpaque = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                anyClear |= img.pixel(x, y).a == 0;
                anyOpaque |= img.pixel(x, y).a == 255;
            }
        EXPECT_TRUE(anyClear) << name;
        EXPECT_TRUE(anyOpaque) << name;
    }
}
