/*
 * Writes the four stamp pictures and mark frames 10, 20, 30 and 41 as PNG files; stamp10.png is
 * the great variant without the Japanese wording.
 */
#include <gtest/gtest.h>
#include "app/ui/RewardArt.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/image/PngCodec.h"
using namespace Tamsel::Quillo14;
TEST(Scratch, Dump) {
    for (int g = 0; g < 2; ++g)
        for (int j = 0; j < 2; ++j)
            engine::PngCodec::writeFile(RewardArt::StampPicture(g, j),
                                        "/tmp/i21/stamp" + std::to_string(g) + std::to_string(j) + ".png");
    for (int i : {10, 20, 30, 41})
        engine::PngCodec::writeFile(RewardArt::HanamaruFrame(i), "/tmp/i21/mark" + std::to_string(i) + ".png");
}
