#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"

// What the autoplay run leaves of the grid-filling game: two album pictures (play-again, then
// the end button), each of a full board, every cell holding a chip.
namespace e2e {

namespace fs = std::filesystem;

// The board's blue tray (and blue chips, which lie on it once placed); the sky is much greener.
inline bool TrayBlue(engine::Rgba8 p) {
    return p.b > 190 && p.r < 120 && p.g > 100 && p.g < 180;
}
// A chip's colour: strongly saturated. Inside the tray only chips are (the wells and the floor
// are white and pale blue).
inline bool ChipColour(engine::Rgba8 p) {
    const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    return hi - lo > 90;
}

// The colour type byte of a PNG's header: 2 is RGB without alpha.
inline int PngColourType(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> head(26);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in ? static_cast<unsigned char>(head[25]) : -1;
}

inline void ExpectFullBoard(const engine::Image& img) {
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (TrayBlue(img.pixel(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    ASSERT_GT(x1, x0);
    const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
    // Square: no blue chip left lying on the rug below it.
    EXPECT_NEAR(h / w, 1.f, 0.04f) << "tray " << x0 << "," << y0 << " to " << x1 << "," << y1;
    // Inside the rim, ten by ten cells; the middle of each must show a chip.
    const float rim = w * 0.025f, cell = (w - 2 * rim) / 10;
    int empty = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            int coloured = 0, samples = 0;
            const float cx = x0 + rim + cell * (c + 0.5f), cy = y0 + rim + cell * (r + 0.5f);
            for (float dy = -0.25f; dy <= 0.25f; dy += 0.05f)
                for (float dx = -0.25f; dx <= 0.25f; dx += 0.05f) {
                    ++samples;
                    coloured += ChipColour(img.pixel(static_cast<int>(cx + dx * cell),
                                                     static_cast<int>(cy + dy * cell)));
                }
            if (coloured * 3 < samples) {
                ++empty;
                ADD_FAILURE() << "cell " << c << "," << r << ": " << coloured << " of " << samples;
            }
        }
    EXPECT_EQ(empty, 0);
}

inline void ExpectGame0102Pictures(const fs::path& album, const std::string& log) {
    EXPECT_NE(log.find("Game0102: a chip dropped on a taken cell was pushed off"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Game0102: board 2 full"), std::string::npos) << log;
    std::vector<fs::path> pictures;
    for (const auto& f : fs::directory_iterator(album))
        if (f.path().filename().string().starts_with("Game0102-") && f.path().extension() == ".png")
            pictures.push_back(f.path());
    ASSERT_EQ(pictures.size(), 2u) << log;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.filename().string());
        EXPECT_EQ(PngColourType(p), 2);
        auto img = engine::PngCodec::decodeFile(p);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), 594);
        EXPECT_EQ(img->height(), 1056);
        ExpectFullBoard(*img);
    }
}

}  // namespace e2e
