// q14_pictures OUTPUT_DIR: paints every picture of the sticker game and writes it as
// OUTPUT_DIR/pictNN.png (opaque RGB).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/games/art/Game0301Pictures.h"
#include "engine/image/PngCodec.h"

int main(int argc, char** argv) {
    using Tamsel::Quillo14::Game0301Pictures;
    if (argc != 2) {
        std::fprintf(stderr, "usage: q14_pictures OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "q14_pictures: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // Near the smallest files (they ship with the app) at a fraction of level 9's time.
    const engine::PngEncodeOptions options{6, engine::PngFilter::Default, engine::PngLayout::Rgb};
    for (int id = 1; id <= Game0301Pictures::count; ++id) {
        const auto path = dir / fmt::format("pict{:02d}.png", id);
        if (!engine::PngCodec::writeFile(Game0301Pictures::Paint(id), path, options)) {
            std::fprintf(stderr, "q14_pictures: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
